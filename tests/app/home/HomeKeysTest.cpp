// The remote-control paths of the home screen: every arrow of every layer, and keys that must
// leave the focus where it is.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/views/home/HomeKeys.h"

namespace pb {
namespace {

// Checks the functions that turn a focused place and an arrow key into the next place, one for
// each layer of the home screen. Most tests run a table of place, key and expected place through
// the layer's function. An empty result means that the key leads nowhere and the focus stays.
constexpr int L = HomeKeys::kLeft, U = HomeKeys::kUp, R = HomeKeys::kRight, D = HomeKeys::kDown;

struct Move {
  int code, key;
  // Optional because 0 and negative codes are real places, so no plain number could mean that
  // there is no move.
  std::optional<int> next;
};

TEST(HomeKeys, ShelfMovesAroundTheButtonsAndSlots) {
  // Moves need not mirror each other: Down from -1 goes to 1, but Up from 1 goes to 0.
  const std::vector<Move> moves = {
      {-1, L, 0}, {-1, D, 1}, {-1, R, {}}, {-1, U, {}}, {0, R, -1}, {0, L, 1},  {0, D, 1},
      {0, U, {}}, {8, L, 7},  {8, U, 7},   {8, D, {}},  {8, R, {}}, {1, U, 0},  {1, R, 0},
      {1, D, 2},  {1, L, {}}, {6, L, 7},   {7, R, 6},   {7, D, 8},  {7, U, 6},  {4, U, 3},
      {4, D, 5},  {4, L, {}}, {4, R, {}},  {2, U, 1},   {6, D, 7},  {6, R, {}}, {7, L, {}},
  };
  for (const auto& m : moves) EXPECT_EQ(HomeKeys::shelf(m.code, m.key), m.next) << m.code << " key " << m.key;
}

TEST(HomeKeys, GateWalksTheGridAndItsTwoButtons) {
  // The grid's rows are 92 to 94, 95 to 97 and 98 to 100, so Up and Down change the code by 3. Up
  // from the top row gives 91, and Down from 91 enters at the middle, 93.
  const std::vector<Move> moves = {
      {91, U, 90}, {92, U, 91}, {93, U, 91}, {94, U, 91},  {95, U, 92},  {100, U, 97}, {90, U, {}},
      {90, D, 91}, {91, D, 93}, {92, D, 95}, {97, D, 100}, {98, D, {}},  {100, D, {}}, {91, L, 90},
      {93, L, 92}, {94, L, 93}, {92, L, {}}, {95, L, {}},  {98, L, {}},  {100, L, 99}, {90, R, 91},
      {92, R, 93}, {93, R, 94}, {94, R, {}}, {97, R, {}},  {99, R, 100}, {91, R, {}},  {100, R, {}},
  };
  for (const auto& m : moves) EXPECT_EQ(HomeKeys::gate(m.code, m.key), m.next) << m.code << " key " << m.key;
}

TEST(HomeKeys, SettingsRowsAreOneColumnInPortrait) {
  // Up on the first row answers -10 itself, not an empty value.
  const std::vector<Move> moves = {
      {-10, U, -10}, {-11, U, -10}, {-16, U, -15}, {-10, D, -11}, {-15, D, -16},
      {-16, D, -17}, {-17, U, -16}, {-17, D, {}},  {-12, L, {}},  {-11, R, {}},
  };
  for (const auto& m : moves) {
    EXPECT_EQ(HomeKeys::settings(m.code, m.key, false), m.next) << m.code << " key " << m.key;
  }
}

TEST(HomeKeys, SettingsRowsAreTwoColumnsInLandscape) {
  // -10 and -17 stand alone with the pairs -11/-12, -13/-14 and -15/-16 between them, so a
  // vertical step inside the pairs changes the code by 2. Up from -17 returns to the left column,
  // -15.
  const std::vector<Move> moves = {
      {-10, U, -10}, {-10, D, -11}, {-11, U, -10}, {-12, U, -10}, {-13, U, -11}, {-16, U, -14}, {-11, D, -13},
      {-14, D, -16}, {-15, D, -17}, {-16, D, -17}, {-17, U, -15}, {-17, D, {}},  {-17, L, {}},  {-11, R, -12},
      {-13, R, -14}, {-15, R, -16}, {-12, R, {}},  {-12, L, -11}, {-16, L, -15}, {-11, L, {}},  {-10, R, {}},
  };
  for (const auto& m : moves) {
    EXPECT_EQ(HomeKeys::settings(m.code, m.key, true), m.next) << m.code << " key " << m.key;
  }
}

TEST(HomeKeys, AboutPanelHasTwoPlaces) {
  EXPECT_EQ(HomeKeys::about(81, U), 80);
  EXPECT_EQ(HomeKeys::about(8, D), 81);
  EXPECT_EQ(HomeKeys::about(80, L), std::nullopt);
  EXPECT_EQ(HomeKeys::about(80, R), std::nullopt);
}

TEST(HomeKeys, PanelRowsRunUnderTheBackButtonAndMirrorInArabic) {
  using Cell = HomeKeys::Cell;
  struct RowMove {
    Cell at;
    int key;
    bool rightToLeft;
    std::optional<Cell> next;
  };
  // Seven rows of three, as the recording list has.
  const std::vector<RowMove> moves = {
      {{0, 0}, D, false, Cell{1, 0}}, {{0, 0}, U, false, {}},         {{0, 0}, R, false, {}},
      {{1, 2}, U, false, Cell{0, 0}}, {{1, 1}, D, false, Cell{2, 1}}, {{7, 1}, D, false, {}},
      {{7, 2}, U, false, Cell{6, 2}}, {{3, 0}, R, false, Cell{3, 1}}, {{3, 2}, R, false, {}},
      {{3, 1}, L, false, Cell{3, 0}}, {{3, 0}, L, false, {}},         {{3, 0}, L, true, Cell{3, 1}},
      {{3, 1}, R, true, Cell{3, 0}},  {{3, 0}, R, true, {}},          {{3, 2}, L, true, {}},
  };
  for (const auto& m : moves) {
    EXPECT_EQ(HomeKeys::rows(m.at, m.key, 7, 3, m.rightToLeft), m.next)
        << m.at.row << "," << m.at.column << " key " << m.key << (m.rightToLeft ? " rtl" : "");
  }
}

TEST(HomeKeys, SlotsOpenTheirStories) {
  const char* expected[] = {"book5", "book6", "book4", "book2", "book1", "book3", "book7"};
  for (int slot = 1; slot <= 7; ++slot) EXPECT_EQ(HomeKeys::slotView(slot), expected[slot - 1]);
  // Codes 0 and 8 can hold the focus on the shelf but open no story.
  EXPECT_EQ(HomeKeys::slotView(0), "");
  EXPECT_EQ(HomeKeys::slotView(8), "");
}

}  // namespace
}  // namespace pb
