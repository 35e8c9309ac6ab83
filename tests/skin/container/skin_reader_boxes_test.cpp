// An older skin file is announced in a plain message box and refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin/engine/skin_reader_boxes.h"
#include "skin/pack/container_writer.h"
#include "skin/pack/lzh_encoder.h"
#include "ui/application.h"
#include "ui/seams/message_box.h"

namespace skin {
namespace {

// Builds a one-entry container stamped with the given version and packs it the way LoadFromStream
// expects.
std::vector<std::uint8_t> SkinFileOfVersion(std::int32_t version) {
  return PackSkinFile(BuildSkinContainer({{"skin.ini", {'x'}}}, version));
}

TEST(SkinReaderBoxes, OlderFileShowsOnePlainBoxUnderTheApplicationTitle) {
  ui::TApplication application;
  application.SetTitle(L"短信客户端");
  ui::TMessageBoxScript boxes;

  TSkinReader reader;
  // Routes the reader's messages into message boxes. 19999 is an older version, so the load fails
  // after one box.
  ShowReaderMessagesInBoxes(reader);
  EXPECT_FALSE(reader.LoadFromStream(SkinFileOfVersion(19999)));
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].Text, L"This is Older Skin File\rPlease update to new version !");
  EXPECT_EQ(boxes.Calls()[0].Caption, L"短信客户端");
  // A plain box: MB_OK alone, captioned by the application title and owned by its window. The text
  // keeps its single CR.
  EXPECT_EQ(boxes.Calls()[0].Flags, static_cast<UINT>(MB_OK));
  EXPECT_EQ(boxes.Calls()[0].Owner, application.Handle());

  // A current file shows nothing.
  EXPECT_TRUE(reader.LoadFromStream(SkinFileOfVersion(TSkinReader::kVersion)));
  EXPECT_EQ(boxes.Calls().size(), 1u);
}

}  // namespace
}  // namespace skin
