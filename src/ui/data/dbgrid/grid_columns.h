// The columns of a data grid: which field each shows, its title, width,
// visibility and colour. Columns are either design columns (set up by code
// or loaded from a layout file; they stay whatever the query holds) or
// automatic columns, made afresh from the query's fields whenever none were
// designed. This part knows nothing of windows so that it can be tested alone.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/data/gridlayout/column_layout.h"
#include "ui/data/gridlayout/layout_file.h"

namespace dbgrid {

using gridlayout::TAlignment;

// The same encoding as the framework's colours: 0x00BBGGRR, or 0xFF000000
// plus a system colour index.
using TColumnColor = std::int32_t;
inline constexpr TColumnColor kColumnWindowColor = static_cast<TColumnColor>(gridlayout::clWindow);
inline constexpr int kDefaultColumnWidth = 64;

struct TColumnTitle {
  std::u16string Caption;
  TAlignment Alignment = TAlignment::taLeftJustify;
  // How the title text is painted (a sort mark, say); not part of a layout
  // file. FontColor uses the colour encoding above; 0 with FontColorSet
  // false is the grid's own title colour.
  TColumnColor FontColor = 0;
  bool FontColorSet = false;
  bool Bold = false;
};

struct TColumn {
  std::u16string FieldName;
  TColumnTitle Title;
  int Width = kDefaultColumnWidth;
  bool Visible = true;
  TColumnColor Color = kColumnWindowColor;
  // Index of the query field the column shows; -1 when the query has no such
  // field (the column then shows empty cells). Kept by the grid.
  int FieldIndex = -1;
};

enum class TColumnsState { csDefault, csCustomized };

class TDBGridColumns {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  TColumn& Items(int index) { return items_.at(static_cast<std::size_t>(index)); }
  const TColumn& Items(int index) const { return items_.at(static_cast<std::size_t>(index)); }
  TColumn& operator[](int index) { return Items(index); }
  const TColumn& operator[](int index) const { return Items(index); }

  // csDefault: the columns were made from the query's fields and are made
  // again when its fields change. Adding, loading or assigning columns makes
  // them design columns.
  TColumnsState State() const { return state_; }

  // Adds a design column; the reference stays valid until columns are added or removed.
  TColumn& Add(std::u16string fieldName, std::u16string caption = {}, int width = kDefaultColumnWidth);
  // Removes every column; the grid goes back to automatic columns.
  void Clear();
  // Moves a column to another index; the columns in between shift by one.
  void Move(int from, int to);
  // Index of the first column showing the field (ASCII case ignored), -1 when none.
  int IndexOfField(std::u16string_view fieldName) const;

  // Replaces the columns by automatic ones, one per field name.
  void RebuildDefault(const std::vector<std::u16string>& fieldNames, const std::function<int(const std::u16string&)>& width);

  gridlayout::TColumnLayoutList Layout() const;
  void SetLayout(const gridlayout::TColumnLayoutList& layout);
  // Layout files: a missing file leaves the columns as they are. A file that
  // cannot be read raises gridlayout::ELayoutError and leaves them too.
  gridlayout::TLayoutLoad LoadFromFile(const std::u16string& fileName);
  void SaveToFile(const std::u16string& fileName) const;

  // Told after any change of the set of columns or of their layout made
  // through this class.
  std::function<void()> OnChange;
  // To be called after changing a column's fields directly.
  void Changed();

 private:
  std::vector<TColumn> items_;
  TColumnsState state_ = TColumnsState::csDefault;
};

}  // namespace dbgrid
