// The dialogue screen's choice of the partner's face picture.
#include "ndv/talk/dialogue_screen.h"

#include <gtest/gtest.h>

namespace ndv {
namespace {

TEST(FacePicture, CodesNameThePeoplesFaces) {
  const struct {
    int code;
    const char* name;
  } cases[] = {{0, "EFACE0.PCX"},  {5, "EFACE5.PCX"},  {10, "EFACE4.PCX"}, {11, "NFACE1.PCX"},
               {19, "NFACE9.PCX"}, {20, "NFACE4.PCX"}, {25, "EFACE5.PCX"}, {30, "EFACE4.PCX"},
               {31, "WFACE1.PCX"}, {39, "WFACE9.PCX"}, {43, "WFACE4.PCX"}, {255, "WFACE4.PCX"}};
  for (const auto& c : cases) EXPECT_EQ(face_picture_name(c.code), c.name) << c.code;
}

}  // namespace
}  // namespace ndv
