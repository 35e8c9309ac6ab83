// The link between a query and the controls that show it. A data source
// points at one query; each control holds a TDataLink on the source and
// hears what changed, so that it repaints only what it must:
//   ActiveChanged    the query opened or closed
//   LayoutChanged    its fields changed (after an open with other columns)
//   DataSetChanged   rows came, went or were reordered: repaint all
//   DataSetScrolled  the current row moved; nothing else changed
//   RecordChanged    values of the current row changed (field, or nullptr for the row)
//   StateChanged     editing began or ended
// The rows themselves are read by index through the query's display-row
// functions, so a control can paint the visible rows of any result cheaply.
#pragma once

#include <vector>

#include "base/component/component.h"

namespace core::db {

class TADOQuery;
class TDataLink;
class TField;

class TDataSource : public base::TComponent {
  SMS_CLASS(TDataSource, base::TComponent)
 public:
  explicit TDataSource(base::TComponent* owner);
  ~TDataSource() override;

  void SetDataSet(TADOQuery* dataSet);
  TADOQuery* DataSet() const { return dataSet_; }

 protected:
  void Notification(base::TComponent* component, base::TOperation operation) override;

 private:
  friend class TADOQuery;
  friend class TDataLink;
  void AddLink(TDataLink* link);
  void RemoveLink(TDataLink* link);
  template <typename Fn>
  void ForEachLink(Fn fn);
  void NotifyLinks(void (TDataLink::*handler)());
  void NotifyRecordChanged(TField* field);

  TADOQuery* dataSet_ = nullptr;
  std::vector<TDataLink*> links_;
};

class TDataLink {
 public:
  TDataLink() = default;
  virtual ~TDataLink();
  TDataLink(const TDataLink&) = delete;
  TDataLink& operator=(const TDataLink&) = delete;

  void SetDataSource(TDataSource* source);
  TDataSource* DataSource() const { return source_; }
  TADOQuery* DataSet() const;
  bool Active() const;

  virtual void ActiveChanged() {}
  virtual void LayoutChanged() {}
  virtual void DataSetChanged() {}
  virtual void DataSetScrolled() {}
  virtual void RecordChanged(TField* field) { (void)field; }
  virtual void StateChanged() {}

 private:
  friend class TDataSource;
  TDataSource* source_ = nullptr;
};

}  // namespace core::db
