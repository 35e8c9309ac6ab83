// The component model and published properties live in the base library;
// the framework uses their names as its own.
#pragma once

#include "base/component/component.h"
#include "base/properties/properties.h"

namespace ui {

using base::As;
using base::SameClassName;
using base::SameComponentName;
using base::TComponent;
using base::TOperation;

using base::ColorIdents;
using base::ColorToString;
using base::GetObjectProp;
using base::GetOrdProp;
using base::GetPropAsString;
using base::GetPropInfo;
using base::GetStrProp;
using base::IPublished;
using base::IsPublishedProp;
using base::PublishedProperties;
using base::SetOrdProp;
using base::SetPropByName;
using base::StringToColor;
using base::TColorIdent;
using base::TIntegerText;
using base::TObjectRef;
using base::TPersistent;
using base::TPropertyList;
using base::TPropInfo;
using base::TTypeKind;

}  // namespace ui
