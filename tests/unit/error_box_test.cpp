/*
 * Checks ErrorBoxText's punctuation: a message gains a period unless it is empty or already ends
 * in a closing parenthesis, a period or a dash.
 */
#include "app/error_box.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(ErrorBox, PeriodRule) {
  EXPECT_EQ(ErrorBoxText("Display mode cannot be changed (800x600 32bit)"),
            "Display mode cannot be changed (800x600 32bit)");
  EXPECT_EQ(ErrorBoxText("Surface cannot be made"), "Surface cannot be made.");
  EXPECT_EQ(ErrorBoxText("Necessary since DirectX 6"), "Necessary since DirectX 6.");
  EXPECT_EQ(ErrorBoxText("Already ends."), "Already ends.");
  EXPECT_EQ(ErrorBoxText("Ends with a dash -"), "Ends with a dash -");
  EXPECT_EQ(ErrorBoxText("List index out of bounds (21)"), "List index out of bounds (21)");
  EXPECT_EQ(ErrorBoxText(""), "");
}

}  // namespace
}  // namespace app
