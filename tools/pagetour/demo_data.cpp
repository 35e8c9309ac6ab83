/*
 * Fills a delivered database with demo rows by passing one SQL script to the given connection.
 * Groups and phrase types are inserted with fixed ids 1 to 4, and the contacts and phrases refer
 * to them by those ids. The call history rows with customerId 1 carry the mobile number of the
 * first contact inserted, whose bookings the header's kRegularGuestId names. Message and call
 * times are worked out by the database from its current local time, so the rows fall into the
 * recent hours and days on whatever day the script runs.
 */
#include "demo_data.h"

#include "core/db/connection.h"

namespace pagetour {
namespace {

// Times are made by the database from its own clock (local time), in the
// stored form "YYYY-MM-DD hh:mm:ss".
constexpr char16_t kDemo[] = uR"sql(
INSERT INTO customergroup VALUES (1, '散客'), (2, '朋友'), (3, '同事'), (4, 'VIP客户');
UPDATE customeruserdef SET beused = 1, fieldcaption = '固定电话' WHERE fieldname = 'txtuserdef1';
UPDATE customeruserdef SET beused = 1, fieldcaption = '会员等级' WHERE fieldname = 'txtuserdef5';
INSERT INTO customer (customergroupid, name, mobile, sex, birthday, fposition, company, address, postcode, txtuserdef1, txtuserdef5) VALUES
 ('(1)(4)', '张伟', '13800000001', '男', '1982-03-15 00:00:00', '经理', '东方贸易公司', '中山路12号', '510000', '020-88886666', '金卡'),
 ('(4)(2)', '李娜', '13912345678', '女', '1990-07-21 00:00:00', '主管', '东方科技', '上海市浦东新区世纪大道100号', '200120', '021-66668888', '银卡'),
 ('(4)', '王强', '13698765432', '男', '1978-11-02 00:00:00', '总监', '远航物流', '广州市天河区体育西路12号', '510620', '', '金卡'),
 ('(4)', '刘洋', '15012349876', '男', NULL, '采购', '新世纪百货', '深圳市福田区深南大道6008号', '518040', '', '普通'),
 ('(4)(3)', '陈静', '13556781234', '女', '1988-05-09 00:00:00', '会计', '华信贸易有限公司', '北京市朝阳区建国路88号', '100022', '010-65001234', '银卡'),
 ('(4)', '赵敏', '15987654321', '女', '1995-01-30 00:00:00', '销售', '万达商贸', '杭州市西湖区文三路90号', '310012', '', '普通'),
 ('(3)', '孙丽', '13712345678', '女', '1986-09-12 00:00:00', '前台', '东方科技', '上海市徐汇区漕溪北路18号', '200030', '', '普通'),
 ('(2)', '周杰', '18611112222', '男', '1992-04-05 00:00:00', '工程师', '远航物流', '广州市海珠区新港中路8号', '510300', '', '银卡');

INSERT INTO smssendlist (loginid, sendlist, sendtext, sendtime, schetime, listcount, committime, sequence, smsfolder, sendstatus, smstype, "read") VALUES
 ('demo', '13812345678', '您好，我想预订明天的双人间两间，住三晚，请回电确认，谢谢！', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-1 hours'), '', 1, strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-1 hours'), '', 1, 1, '接收', 0),
 ('demo', '13987654321', '收到，谢谢', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-5 hours'), '', 1, strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-5 hours'), '', 1, 1, '接收', 1),
 ('demo', '13700001111', '请问还有大床房吗？周末两晚，两个人。', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-1 days'), '', 1, strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-1 days'), '', 1, 1, '接收', 1),
 ('demo', '15011112222', '订单已改到下周一，麻烦帮我留靠窗的房间，多谢', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-2 days'), '', 1, strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-2 days'), '', 1, 1, '接收', 1),
 ('demo', '13800000001', '尊敬的客户：您预订的房间已确认，入住时间为明天14点后，欢迎光临！退订回复TD', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-2 hours'), '', 1, strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-2 hours'), '2026121310152012300001', 2, 1, '发送', 1),
 ('demo', '13912345678', '周末特惠：双人间八折，提前一天预订即可享受。', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-1 days'), '', 1, strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-1 days'), '2026121209000512300002', 2, 1, '发送', 1),
 ('demo', '13698765432', '您的订单已取消，如有疑问请致电前台。', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-3 days'), '', 1, strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-3 days'), '2026121018224112300003', 2, 1, '发送', 1),
 ('demo', '13556781234', '陈会计您好，本月账单已发至您的邮箱，请查收。', NULL, '', 1, NULL, '', 4, 0, '发送', 0),
 ('demo', '15987654321', '赵经理您好，新品目录已寄出，预计三天内送达。', NULL, '', 1, NULL, '', 4, 0, '发送', 0),
 ('demo', '13712345678', '孙丽您好，会员积分已到账，欢迎下次光临。', NULL, '', 1, NULL, '', 4, 0, '发送', 0),
 ('demo', '18611112222', '周工您好，明早九点的会议改在三楼会议室。', NULL, '', 1, NULL, '', 4, 0, '发送', 0);

INSERT INTO phrasetype VALUES (1, '节日祝福'), (2, '会议通知'), (3, '客户关怀'), (4, '促销活动');
INSERT INTO phrase VALUES
 (1, '新春快乐，万事如意！感谢您一年来的支持。'),
 (1, '中秋佳节，月圆人团圆，祝您阖家幸福！'),
 (1, '元旦快乐！新的一年，愿您事业蒸蒸日上。'),
 (2, '明天上午九点开会，请准时参加。'),
 (2, '会议室改在三楼，请相互转告。'),
 (3, '天气转凉，请注意添衣保暖。'),
 (4, '周末特惠：双人间八折，提前一天预订即可享受。'),
 (4, '会员日全场九折，积分双倍，欢迎光临！'),
 (4, '新店开业，前一百位来电预订的客人赠送早餐券。');

INSERT INTO subaccount (parentid, name, type, balance, loginid, phone, address, status) VALUES
 ('demo', '前台一', '0', '500', 'front1', '020-88886601', '广州市天河区体育西路12号', '正常'),
 ('demo', '前台二', '0', '300', 'front2', '020-88886602', '广州市天河区体育西路12号', '正常'),
 ('demo', '销售部', '1', '2000', 'sales', '020-88886610', '广州市海珠区新港中路8号', '正常'),
 ('demo', '客服部', '1', '0', 'service', '020-88886620', '广州市海珠区新港中路8号', '停用');

INSERT INTO roomtype (typename) VALUES ('标准间'), ('大床房'), ('豪华套房'), ('家庭房');

INSERT INTO callHistory (customerId, callnum, calltime, intime, days, roomtype, roomcount, hadin) VALUES
 (1, '13800000001', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-90 days'), strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-87 days'), 2, '标准间', 1, '已入住'),
 (1, '13800000001', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-40 days'), strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-38 days'), 3, '大床房', 2, '已入住'),
 (1, '13800000001', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-6 days'), strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '+2 days'), 1, '标准间', 1, '未入住'),
 (-1, '13912345678', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-40 minutes'), strftime('%Y-%m-%d 00:00:00', 'now', 'localtime'), 1, '标准间', 1, '已入住'),
 (1, '13800000001', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-20 minutes'), strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '+1 days'), 2, '豪华套房', 1, ''),
 (-1, '13787654321', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-3 minutes'), NULL, 0, '', 0, '');
)sql";

}  // namespace

// The script goes through ExecuteScript unchanged. Times come from strftime with the 'now' and
// 'localtime' modifiers: messages are dated from minutes to days back, and booking dates are cut
// to midnight, from 87 days back to two days ahead. "read" is quoted because it is an SQL keyword.
// The folder 4 messages have NULL send and commit times and send status 0, unlike the folder 1 and
// 2 rows, which all have status 1.
void SeedDemoData(core::db::TADOConnection& connection) { connection.ExecuteScript(kDemo); }

}  // namespace pagetour
