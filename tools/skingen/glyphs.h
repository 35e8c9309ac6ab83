// Glyph patterns shared by several pictures ("#" marks a pixel).
#pragma once

#include <span>
#include <string_view>

namespace skingen::glyphs {

using TRows = std::span<const std::string_view>;

// Every row of a pattern has the same length. This one is 8 by 8, centred in a 27 by 20 caption
// button cell.
inline constexpr std::string_view kClose[] = {"##....##", "###..###", ".######.", "..####..",
                                 "..####..", ".######.", "###..###", "##....##"};
// 9 wide and 8 tall. The two solid top rows make a thicker upper bar.
inline constexpr std::string_view kMaximize[] = {"#########", "#########", "#.......#", "#.......#", "#.......#",
                                    "#.......#", "#.......#", "#########"};
inline constexpr std::string_view kRestore[] = {"..#######", "..#######", "..#.....#", "#######.#", "#######.#",
                                   "#.....###", "#.....#..", "#.....#..", "#######.."};
// The minimize pattern keeps six empty rows, so centring places its bar near the cell bottom
// instead of in the middle.
inline constexpr std::string_view kMinimize[] = {"........", "........", "........", "........",
                                    "........", "........", "########", "########"};
// The small patterns are sized for the 16 by 14 MDI cells. This one is 7 by 5 and starts at (4, 4)
// in its cell.
inline constexpr std::string_view kSmallClose[] = {"##...##", ".##.##.", "..###..", ".##.##.", "##...##"};
inline constexpr std::string_view kSmallRestore[] = {"..#####", "..#...#", "#####.#", "#...###", "#...#..", "#####.."};
inline constexpr std::string_view kSmallMinimize[] = {".......", ".......", ".......", ".......", "#######", "#######"};
// The arrow patterns come in pairs that mirror each other. Up and down are 7 wide and 4 tall, left
// and right 4 wide and 7 tall.
inline constexpr std::string_view kDown[] = {"#######", ".#####.", "..###..", "...#..."};
inline constexpr std::string_view kUp[] = {"...#...", "..###..", ".#####.", "#######"};
inline constexpr std::string_view kLeft[] = {"...#", "..##", ".###", "####", ".###", "..##", "...#"};
inline constexpr std::string_view kRight[] = {"#...", "##..", "###.", "####", "###.", "##..", "#..."};
inline constexpr std::string_view kSmallDown[] = {"#####", ".###.", "..#.."};
inline constexpr std::string_view kSmallUp[] = {"..#..", ".###.", "#####"};
inline constexpr std::string_view kSmallLeft[] = {"..#", ".##", "###", ".##", "..#"};
inline constexpr std::string_view kSmallRight[] = {"#..", "##.", "###", "##.", "#.."};
inline constexpr std::string_view kCheck[] = {"......#", ".....##", "#...##.", "##.##..", ".###...", "..#...."};
inline constexpr std::string_view kDash[] = {"#####", "#####"};
inline constexpr std::string_view kGripHorizontal[] = {"#.#.#", "#.#.#", "#.#.#", "#.#.#", "#.#.#"};
inline constexpr std::string_view kGripVertical[] = {"#####", ".....", "#####", ".....", "#####"};
// 12 by 12, with the last column and every second row empty, so its dots keep a one-pixel gap from
// the right and bottom of where it is drawn.
inline constexpr std::string_view kSizeGrip[] = {"..........#.", "............", "........#.#.", "............",
                                    "......#.#.#.", "............", "....#.#.#.#.", "............",
                                    "..#.#.#.#.#.", "............", "#.#.#.#.#.#.", "............"};

}  // namespace skingen::glyphs
