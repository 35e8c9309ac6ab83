// LoadSkinIni: a skin's ini entry and pictures read into a TSkinModel, in the
// order the elements depend on each other (colours before the elements that
// default to them, frame counts fixed before the combo pictures are
// composed from them).
//
// A skin is outside input: every frame count a division may use ends at 1 or
// more, margins are never negative, and a picture that is missing, named
// with another extension than ".bmp" or not a readable BMP is empty.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "skin/container/skin_reader.h"
#include "skin/engine/elements/element_data.h"
#include "skin/ini/quick_ini.h"

namespace skin {

// What the loader takes from the system it runs on.
struct TSkinLoadEnvironment {
  // System colours as the system shows them now (GetSysColor on Windows).
  TSystemColorLookup systemColour = nullptr;
  // The width of a vertical scroll bar (SM_CXVSCROLL).
  int verticalScrollWidth = 16;
  // The program's own "TRACK" and "TRACKVERT" pictures, used when the skin
  // has no track of its own.
  TPixelBuffer trackPicture;
  TPixelBuffer trackVertPicture;
};

// Reads the ini of a skin whose container is in `reader`.
TSkinModel LoadSkinIni(const TSkinReader& reader, const TQuickIni& ini,
                       const TSkinLoadEnvironment& env);

// A whole skin file: the container unpacked, its first entry whose name
// contains ".ini" read, then LoadSkinIni. Nothing when the container does
// not read (the reader's message, for a file of another version, goes to
// `onMessage`).
std::optional<TSkinModel> LoadSkinModel(std::span<const std::uint8_t> file,
                                        const TSkinLoadEnvironment& env,
                                        const TSkinReader::TMessageHandler& onMessage = {});

// The picture a skin value names: the file-name part after the last path
// delimiter, when its extension is exactly ".bmp", read from the container.
// Empty in every other case.
TPixelBuffer LoadSkinBitmap(const TSkinReader& reader, std::string_view value);

// The section names of the ini that begin with "BUTTON" and make caption
// buttons, upper-cased, in ini order.
std::vector<std::string> CaptionButtonSections(const TQuickIni& ini);

// The frame count a caption button without its own "frame" key gets from its
// picture: 6 for no picture; 3 when width / height is 3.8 or less, else 6; 6
// whenever the action is negative (a picture without an action).
std::int32_t CaptionButtonFrames(const TPixelBuffer& picture, TCaptionAction action);

}  // namespace skin
