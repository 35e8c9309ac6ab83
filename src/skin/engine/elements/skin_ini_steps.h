// The steps of LoadSkinIni, each reading one part of the ini into the model.
// Internal to the loader; declared here so each step can live in its own file.
#pragma once

#include <string_view>

#include "skin/engine/elements/skin_ini_loader.h"

namespace skin::ini_steps {

struct TContext {
  const TSkinReader& reader;
  const TQuickIni& ini;
  const TSkinLoadEnvironment& env;
  TSkinModel& model;
};

std::int32_t ReadInt(const TContext& c, std::string_view section, std::string_view key,
                     std::int32_t defaultValue);
std::string ReadText(const TContext& c, std::string_view section, std::string_view key);
// A colour key: the parsed text, or `defaultValue` for an empty value.
TColor ReadColourKey(const TContext& c, std::string_view section, std::string_view key,
                     TColor defaultValue);
// A section name with its ASCII letters upper-cased, for comparing names
// whatever their letter case.
std::string UpperCase(std::string_view text);

void ReadElement(const TContext& c, TElementSlot slot, std::string_view section);
void ReadBorderElement(const TContext& c, TElementSlot slot, std::string_view section,
                       std::string_view secondKey);
void ReadProgressElement(const TContext& c, TElementSlot slot, std::string_view section);
void ReadBoxLabel(const TContext& c, TElementSlot slot, std::string_view section);
void ReadBorders(const TContext& c);
void ReadColours(const TContext& c);
void ReadRGB(const TContext& c, std::string_view section, std::string_view prefix, TColor& colour);
void ReadCaptionButtons(const TContext& c);
void ReadButtons(const TContext& c);
void ReadTitleText(const TContext& c);
void ReadMenuBar(const TContext& c);
void FixFrameCounts(const TContext& c);
void BuildComboFrames(const TContext& c);
void BuildComboArrow(const TContext& c);
void BuildToolbarElement(const TContext& c);
TColor TitleSampleColour(const TContext& c);

}  // namespace skin::ini_steps
