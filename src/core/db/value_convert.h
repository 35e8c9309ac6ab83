// How a value reads and is stored through a field of a given type, with the
// class library's conventions: null reads as "" / 0 / false, integers and
// floats read as decimal text, text that is no number is an error when read
// as one, empty text stored into a number or date field is null.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/db/field_value.h"

namespace core::db {

enum class TFieldType { ftWideString, ftSmallint, ftInteger, ftAutoInc, ftFloat, ftBoolean, ftDateTime };

// The field type for a column's declared type; `sample` decides for
// computed columns (empty declared type).
TFieldType FieldTypeOf(std::u16string_view declType, const TFieldValue& sample);
// The n of VARCHAR(n) (0 when none).
int DeclaredSize(std::u16string_view declType);
bool IsNumericType(TFieldType type);

std::u16string ValueToString(const TFieldValue& v, TFieldType type);
std::int64_t ValueToInteger(const TFieldValue& v);
double ValueToFloat(const TFieldValue& v);
bool ValueToBoolean(const TFieldValue& v);

// What is kept for `v` written into a field of `type`; raises EDatabaseError
// for text that the type cannot hold (a word in a number field, a non-date in
// a date field).
TFieldValue ValueForField(const TFieldValue& v, TFieldType type);

std::u16string IntegerText(std::int64_t v);
std::u16string FloatText(double v);

}  // namespace core::db
