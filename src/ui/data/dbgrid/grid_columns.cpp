/*
 * Keeps the ordered list of grid columns and tracks whether they are automatic (rebuilt from field
 * names) or design columns. Adding, moving, loading or setting a layout makes them design columns,
 * while Clear and RebuildDefault return them to automatic. Every change made through the class
 * ends with Changed, which calls OnChange. Layout and SetLayout convert to and from the file
 * layout records; FieldIndex is set only by RebuildDefault.
 */
#include "ui/data/dbgrid/grid_columns.h"

#include <algorithm>
#include <stdexcept>

namespace dbgrid {
namespace {

// Only ASCII A–Z is folded, so non-ASCII letters must match exactly.
char16_t FoldAscii(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool SameFieldName(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return FoldAscii(x) == FoldAscii(y); });
}

}  // namespace

TColumn& TDBGridColumns::Add(std::u16string fieldName, std::u16string caption, int width) {
  // The first design column added to automatic columns throws all of them away, so the grid then
  // shows only added columns.
  if (state_ == TColumnsState::csDefault) {
    items_.clear();
    state_ = TColumnsState::csCustomized;
  }
  TColumn c;
  // The caption is chosen before `fieldName` is moved from. An empty caption shows the field name.
  c.Title.Caption = caption.empty() ? fieldName : std::move(caption);
  c.FieldName = std::move(fieldName);
  c.Width = width;
  items_.push_back(std::move(c));
  Changed();
  return items_.back();
}

void TDBGridColumns::Clear() {
  items_.clear();
  state_ = TColumnsState::csDefault;
  Changed();
}

void TDBGridColumns::Move(int from, int to) {
  const int n = Count();
  if (from < 0 || from >= n || to < 0 || to >= n) throw std::out_of_range("column index out of range");
  if (from == to) return;
  auto first = items_.begin();
  if (from < to)
    std::rotate(first + from, first + from + 1, first + to + 1);
  else
    std::rotate(first + to, first + from, first + from + 1);
  // Even a reorder of automatic columns turns them into design columns, so a later field change
  // does not undo it.
  state_ = TColumnsState::csCustomized;
  Changed();
}

int TDBGridColumns::IndexOfField(std::u16string_view fieldName) const {
  for (int i = 0; i < Count(); ++i)
    if (SameFieldName(items_[static_cast<std::size_t>(i)].FieldName, fieldName)) return i;
  return -1;
}

void TDBGridColumns::RebuildDefault(const std::vector<std::u16string>& fieldNames,
                                    const std::function<int(const std::u16string&)>& width) {
  items_.clear();
  for (std::size_t i = 0; i < fieldNames.size(); ++i) {
    TColumn c;
    c.FieldName = fieldNames[i];
    c.Title.Caption = fieldNames[i];
    // Without a width function every column gets the default width.
    c.Width = width ? width(fieldNames[i]) : kDefaultColumnWidth;
    c.FieldIndex = static_cast<int>(i);
    items_.push_back(std::move(c));
  }
  state_ = TColumnsState::csDefault;
  Changed();
}

gridlayout::TColumnLayoutList TDBGridColumns::Layout() const {
  gridlayout::TColumnLayoutList list;
  list.reserve(items_.size());
  for (const TColumn& c : items_) {
    gridlayout::TColumnLayout l;
    l.FieldName = c.FieldName;
    l.TitleCaption = c.Title.Caption;
    l.TitleAlignment = c.Title.Alignment;
    l.Width = c.Width;
    l.Visible = c.Visible;
    l.Color = static_cast<std::uint32_t>(c.Color);
    list.push_back(std::move(l));
  }
  return list;
}

void TDBGridColumns::SetLayout(const gridlayout::TColumnLayoutList& layout) {
  items_.clear();
  for (const gridlayout::TColumnLayout& l : layout) {
    TColumn c;
    c.FieldName = l.FieldName;
    c.Title.Caption = l.TitleCaption;
    c.Title.Alignment = l.TitleAlignment;
    // A negative width from a file is stored as 0. FieldIndex stays −1 until the grid matches the
    // columns to fields.
    c.Width = std::max(0, l.Width);
    c.Visible = l.Visible;
    c.Color = static_cast<TColumnColor>(l.Color);
    items_.push_back(std::move(c));
  }
  state_ = TColumnsState::csCustomized;
  Changed();
}

gridlayout::TLayoutLoad TDBGridColumns::LoadFromFile(const std::u16string& fileName) {
  gridlayout::TColumnLayoutList list;
  const gridlayout::TLayoutLoad result = gridlayout::LoadColumnLayout(fileName, list);
  // Any result other than Missing replaces the columns with what was read.
  if (result != gridlayout::TLayoutLoad::Missing) SetLayout(list);
  return result;
}

void TDBGridColumns::SaveToFile(const std::u16string& fileName) const {
  gridlayout::SaveColumnLayout(fileName, Layout());
}

void TDBGridColumns::Changed() {
  if (OnChange) OnChange();
}

}  // namespace dbgrid
