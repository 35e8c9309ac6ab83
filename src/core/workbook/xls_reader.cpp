#include "core/workbook/xls_reader.h"

#include <freexl.h>

#include <string>
#include <vector>

#include "base/text/encoding.h"
#include "core/workbook/cell_text.h"
#include "base/text/file_bytes.h"
#include "core/workbook/checked_copy.h"
#include "core/workbook/workbook_damage.h"

namespace workbook {
namespace {

using base::text::FromUtf8;
using base::text::ToUtf8;

struct FreeXlCloser {
  void operator()(const void* handle) const { freexl_close(handle); }
};
using FreeXlHandle = std::unique_ptr<const void, FreeXlCloser>;

// The library takes a char path: UTF-8, which the Windows build widens.
std::string LibraryPath(const std::filesystem::path& file) {
#ifdef _WIN32
  return ToUtf8(file.u16string());
#else
  return file.string();
#endif
}

// Our own code beside the library's (which are all zero or negative).
constexpr int kEncrypted = 1;

std::string Reason(int code) {
  switch (code) {
    case FREEXL_FILE_NOT_FOUND: return "文件不存在或无法读取。";
    case FREEXL_INSUFFICIENT_MEMORY: return "文件过大，内存不足。";
    case kEncrypted: return "文件已加密。";
    default: return "文件不是 Excel 工作簿或已损坏。";
  }
}

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& reason) {
  throw EWorkbookOpenError("打开文件失败！\n" + LibraryPath(file) + "\n" + reason);
}

[[noreturn]] void Fail(const std::filesystem::path& file, int code) { Fail(file, Reason(code)); }

class TXlsWorkbook final : public IWorkbook {
 public:
  TXlsWorkbook(std::unique_ptr<TCheckedCopy> copy, FreeXlHandle handle, std::filesystem::path file)
      : copy_(std::move(copy)), handle_(std::move(handle)), file_(std::move(file)) {
    unsigned int protection = 0;
    if (freexl_get_info(handle_.get(), FREEXL_BIFF_PASSWORD, &protection) == FREEXL_OK &&
        protection == FREEXL_BIFF_OBFUSCATED)
      Fail(file_, kEncrypted);
    unsigned int count = 0;
    if (int rc = freexl_get_info(handle_.get(), FREEXL_BIFF_SHEET_COUNT, &count); rc != FREEXL_OK) Fail(file_, rc);
    for (unsigned int i = 0; i < count; ++i) {
      const char* name = nullptr;
      if (int rc = freexl_get_worksheet_name(handle_.get(), static_cast<unsigned short>(i), &name); rc != FREEXL_OK)
        Fail(file_, rc);
      names_.push_back(name ? FromUtf8(name) : std::u16string());
    }
    if (!names_.empty()) Select(1);
  }

  int SheetCount() const override { return static_cast<int>(names_.size()); }

  std::u16string SheetName(int sheet) const override {
    CheckSheet(sheet);
    return names_[static_cast<std::size_t>(sheet - 1)];
  }

  void ActivateSheet(int sheet) override {
    CheckSheet(sheet);
    if (sheet != active_) Select(sheet);
  }

  int ActiveSheet() const override { return active_; }
  int LastRow() const override { return lastRow_; }
  int LastColumn() const override { return lastColumn_; }

  std::u16string CellText(int row, int column) const override {
    if (row < 1 || column < 1 || row > lastRow_ || column > lastColumn_) return {};
    FreeXL_CellValue v;
    if (freexl_get_cell_value(handle_.get(), static_cast<unsigned int>(row - 1),
                              static_cast<unsigned short>(column - 1), &v) != FREEXL_OK)
      return {};
    return TextOf(v);
  }

 private:
  static std::u16string TextOf(const FreeXL_CellValue& v) {
    switch (v.type) {
      case FREEXL_CELL_INT: return NumberText(v.value.int_value);
      case FREEXL_CELL_DOUBLE: return NumberText(v.value.double_value);
      case FREEXL_CELL_TEXT:
      case FREEXL_CELL_SST_TEXT: return v.value.text_value ? FromUtf8(v.value.text_value) : std::u16string();
      case FREEXL_CELL_DATE:
      case FREEXL_CELL_DATETIME:
      case FREEXL_CELL_TIME: {
        if (!v.value.text_value) return {};
        std::u16string text = FromUtf8(v.value.text_value);
        if (auto stored = StoredDateText(text)) return *stored;
        return text;
      }
      default: return {};
    }
  }

  void CheckSheet(int sheet) const {
    if (sheet < 1 || sheet > SheetCount())
      throw EWorkbookError("工作表序号 " + std::to_string(sheet) + " 不存在。");
  }

  // Makes the sheet active and finds its last used row and column.
  void Select(int sheet) {
    const void* h = handle_.get();
    if (int rc = freexl_select_active_worksheet(h, static_cast<unsigned short>(sheet - 1)); rc != FREEXL_OK)
      Fail(file_, rc);
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (int rc = freexl_worksheet_dimensions(h, &rows, &columns); rc != FREEXL_OK) Fail(file_, rc);
    active_ = sheet;
    lastRow_ = 0;
    lastColumn_ = 0;
    // The last row with content, from the bottom; the last column with
    // content, from the right: usually a few cells are looked at.
    auto filled = [h](unsigned int r, unsigned short c) {
      FreeXL_CellValue v;
      return freexl_get_cell_value(h, r, c, &v) == FREEXL_OK && HasContent(v);
    };
    for (unsigned int r = rows; r-- > 0 && lastRow_ == 0;)
      for (unsigned short c = 0; c < columns; ++c)
        if (filled(r, c)) {
          lastRow_ = static_cast<int>(r) + 1;
          break;
        }
    for (unsigned short c = columns; c-- > 0 && lastColumn_ == 0;)
      for (unsigned int r = 0; r < static_cast<unsigned int>(lastRow_); ++r)
        if (filled(r, c)) {
          lastColumn_ = c + 1;
          break;
        }
  }

  static bool HasContent(const FreeXL_CellValue& v) {
    switch (v.type) {
      case FREEXL_CELL_INT:
      case FREEXL_CELL_DOUBLE: return true;
      case FREEXL_CELL_TEXT:
      case FREEXL_CELL_SST_TEXT:
      case FREEXL_CELL_DATE:
      case FREEXL_CELL_DATETIME:
      case FREEXL_CELL_TIME: return v.value.text_value && v.value.text_value[0] != '\0';
      default: return false;
    }
  }

  std::unique_ptr<TCheckedCopy> copy_;  // the file the library has open: goes after it
  FreeXlHandle handle_;
  std::filesystem::path file_;
  std::vector<std::u16string> names_;
  int active_ = 0;
  int lastRow_ = 0;
  int lastColumn_ = 0;
};

}  // namespace

std::unique_ptr<IWorkbook> OpenXlsWorkbook(const std::filesystem::path& file) {
  // The library reads past its buffers on damaged files: it only ever sees
  // a fresh copy of a workbook stream that passed our own checks.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) Fail(file, FREEXL_FILE_NOT_FOUND);
  const auto bytes = base::text::ReadFileBytes(file);
  if (!bytes) Fail(file, FREEXL_FILE_NOT_FOUND);
  std::unique_ptr<TCheckedCopy> copy;
  try {
    copy = std::make_unique<TCheckedCopy>(*bytes);
  } catch (const EWorkbookDamage& e) {
    Fail(file, e.what());
  } catch (const std::exception& e) {
    Fail(file, std::string("无法写入临时文件：") + e.what());
  }
  const void* raw = nullptr;
  const int rc = freexl_open(LibraryPath(copy->Path()).c_str(), &raw);
  FreeXlHandle handle(raw);
  if (rc != FREEXL_OK) Fail(file, rc);
  if (!handle) Fail(file, FREEXL_NULL_HANDLE);
  return std::make_unique<TXlsWorkbook>(std::move(copy), std::move(handle), file);
}

}  // namespace workbook
