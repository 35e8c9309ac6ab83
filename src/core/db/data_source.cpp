/*
 * Keeps two-way registrations between a source and its links, and between the source and its
 * query. Free notification clears dataSet_ when the query is destroyed. Each change is passed to
 * every link that is still attached.
 */
#include "core/db/data_source.h"

#include <algorithm>

#include "core/db/query.h"

namespace core::db {

template <typename Fn>
void TDataSource::ForEachLink(Fn fn) {
  // A link may detach itself while it is told.
  const std::vector<TDataLink*> links = links_;
  // The loop walks a copy and checks membership again. This skips any link an earlier handler
  // removed, so a detached link is never told.
  for (TDataLink* link : links)
    if (std::find(links_.begin(), links_.end(), link) != links_.end()) fn(link);
}

TDataSource::TDataSource(base::TComponent* owner) : base::TComponent(owner) {}

TDataSource::~TDataSource() {
  // The query is dropped first so it no longer reaches this source. Cutting each link then calls
  // that link's ActiveChanged with no data set.
  SetDataSet(nullptr);
  const std::vector<TDataLink*> links = links_;
  for (TDataLink* link : links) link->SetDataSource(nullptr);
}

void TDataSource::SetDataSet(TADOQuery* dataSet) {
  if (dataSet == dataSet_) return;
  if (dataSet_) {
    dataSet_->RemoveDataSource(this);
    RemoveFreeNotification(dataSet_);
  }
  dataSet_ = dataSet;
  if (dataSet_) {
    dataSet_->AddDataSource(this);
    FreeNotification(dataSet_);
  }
  // Links are told even when the new query is null, so controls see the data set become inactive.
  NotifyLinks(&TDataLink::ActiveChanged);
}

void TDataSource::Notification(base::TComponent* component, base::TOperation operation) {
  base::TComponent::Notification(component, operation);
  // The query is being destroyed, so only the pointer is cleared. Calling RemoveDataSource on it
  // here would touch an object already being freed.
  if (operation == base::TOperation::opRemove && component == dataSet_) {
    dataSet_ = nullptr;
    NotifyLinks(&TDataLink::ActiveChanged);
  }
}

void TDataSource::AddLink(TDataLink* link) {
  if (std::find(links_.begin(), links_.end(), link) == links_.end()) links_.push_back(link);
}

void TDataSource::RemoveLink(TDataLink* link) { std::erase(links_, link); }

void TDataSource::NotifyLinks(void (TDataLink::*handler)()) {
  ForEachLink([handler](TDataLink* l) { (l->*handler)(); });
}

void TDataSource::NotifyRecordChanged(TField* field) {
  ForEachLink([field](TDataLink* l) { l->RecordChanged(field); });
}

TDataLink::~TDataLink() {
  if (source_) source_->RemoveLink(this);
}

void TDataLink::SetDataSource(TDataSource* source) {
  if (source == source_) return;
  if (source_) source_->RemoveLink(this);
  source_ = source;
  if (source_) source_->AddLink(this);
  ActiveChanged();
}

TADOQuery* TDataLink::DataSet() const { return source_ ? source_->DataSet() : nullptr; }

bool TDataLink::Active() const {
  const TADOQuery* q = DataSet();
  return q && q->Active();
}

}  // namespace core::db
