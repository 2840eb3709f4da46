// The ten stunt courses of "GamePlay3", high in the sky: decks, launch ramps, gaps to jump over
// hazard pools tagged "enemy2", and narrow bridges. A truck that falls off is lost (the play area).

#include "content/course_rows.h"

namespace {

using namespace course_rows;

// Level 1: a plank run-up, a kicker, an 11 m gap and a wide landing deck a little lower.
constexpr RouteWaypoint kRoute1[] = {
    {{0.0f, 0.0f, 0.0f}, 9.0f, S::Wood, kDeck},
    {{0.0f, 0.0f, 30.0f}, 9.0f, S::Wood, kDeck},
    {{0.0f, 0.0f, 60.0f}, 9.0f, S::Steel, kGap},
    {{0.0f, -1.5f, 71.0f}, 10.0f, S::Steel, kDeck},
    {{0.0f, -1.5f, 100.0f}, 10.0f, S::Steel, kDeck},
    {{0.0f, -1.5f, 130.0f}, 10.0f, S::Steel, kDeck},
};
// Distances run along the route, and a piece's length is centred on its distance. The ramp covers
// 56.5 ± 3.5, so 53 to 60, and ends just where the gap opens; the hazard covers 65.5 ± 5.5, so 60
// to 71, the whole gap. If the kGap waypoint or the landing moves, both pieces must move too.
constexpr CoursePiece kPieces1[] = {
    ramp(56.5f, {9.0f, 2.0f, 7.0f}),
    piece(K::WaterHazard, 65.5f, 0.0f, {9.0f, 2.0f, 11.0f}, 0.0f, -6.0f),  // under the gap
    goal(-10.0f),
};

// Level 2: a 10 m gap with a 1.5 m drop, then a bend of about 30 degrees towards +x. The bend is a
// chain of chords about 10 m long, each turned roughly 7.5 degrees further than the one before.
constexpr RouteWaypoint kRoute2[] = {
    {{0.0f, 0.0f, 0.0f}, 9.0f, S::Steel, kDeck},
    {{0.0f, 0.0f, 25.0f}, 9.0f, S::Steel, kDeck},
    {{0.0f, 0.0f, 50.0f}, 9.0f, S::Steel, kDeck},
    {{0.0f, 0.0f, 75.0f}, 9.0f, S::Steel, kGap},
    {{0.0f, -1.5f, 85.0f}, 9.0f, S::Steel, kDeck},
    {{0.0f, -1.5f, 110.0f}, 9.0f, S::Steel, kDeck},
    {{0.0f, -1.5f, 125.0f}, 9.0f, S::Steel, kDeck},
    {{1.3f, -1.5f, 134.9f}, 9.0f, S::Steel, kDeck},
    {{3.9f, -1.5f, 144.6f}, 9.0f, S::Steel, kDeck},
    {{7.7f, -1.5f, 153.8f}, 9.0f, S::Steel, kDeck},
    {{12.7f, -1.5f, 162.5f}, 9.0f, S::Steel, kDeck},
    {{25.2f, -1.5f, 184.1f}, 9.0f, S::Steel, kDeck},
    {{30.2f, -1.5f, 192.8f}, 9.0f, S::Steel, kDeck},
};
// The ramp ends at 71.5 + 3.5 = 75, the kGap waypoint, and the pool spans 75 to 85, where the
// landing deck starts.
constexpr CoursePiece kPieces2[] = {
    ramp(71.5f, {9.0f, 2.0f, 7.0f}),
    piece(K::WaterHazard, 80.0f, 0.0f, {9.0f, 2.0f, 10.0f}, 0.0f, -6.0f),
    goal(-10.0f),
};

// Level 3: an 11 m gap, a bend of about 35 degrees towards -x, then a pinch: two waypoints 20 m
// apart narrow the deck from 9 m to 7 m before it widens again.
constexpr RouteWaypoint kRoute3[] = {
    {{0.0f, 0.0f, 0.0f}, 9.0f, S::Steel, kDeck},
    {{0.0f, 0.0f, 25.0f}, 9.0f, S::Steel, kDeck},
    {{0.0f, 0.0f, 50.0f}, 9.0f, S::Steel, kDeck},
    {{0.0f, 0.0f, 75.0f}, 9.0f, S::Steel, kGap},
    {{0.0f, -1.5f, 86.0f}, 9.0f, S::Steel, kDeck},
    {{0.0f, -1.5f, 111.0f}, 9.0f, S::Steel, kDeck},
    {{0.0f, -1.5f, 121.0f}, 9.0f, S::Steel, kDeck},
    {{-1.5f, -1.5f, 130.9f}, 9.0f, S::Steel, kDeck},
    {{-4.5f, -1.5f, 140.4f}, 9.0f, S::Steel, kDeck},
    {{-9.0f, -1.5f, 149.4f}, 9.0f, S::Steel, kDeck},
    {{-14.7f, -1.5f, 157.6f}, 9.0f, S::Steel, kDeck},
    {{-29.0f, -1.5f, 178.1f}, 9.0f, S::Steel, kDeck},
    {{-31.9f, -1.5f, 182.2f}, 7.0f, S::Steel, kDeck},
    {{-43.4f, -1.5f, 198.5f}, 7.0f, S::Steel, kDeck},
    {{-49.1f, -1.5f, 206.7f}, 9.0f, S::Steel, kDeck},
    {{-63.4f, -1.5f, 227.2f}, 9.0f, S::Steel, kDeck},
};
// The pool is 1 m longer than in level 2 and its centre half a metre further on, so it still
// starts at 75 and now ends at 86.
constexpr CoursePiece kPieces3[] = {
    ramp(71.5f, {9.0f, 2.0f, 7.0f}),
    piece(K::WaterHazard, 80.5f, 0.0f, {9.0f, 2.0f, 11.0f}, 0.0f, -6.0f),
    goal(-10.0f),
};

// Level 4: the deck climbs 4 m between z = 45 and z = 85, a slope of one in ten, so the jump
// starts from a height. The 11 m gap drops 2.5 m, and a bend of about 40 degrees towards +x
// follows.
constexpr RouteWaypoint kRoute4[] = {
    {{0.0f, 0.0f, 0.0f}, 9.0f, S::Steel, kDeck},
    {{0.0f, 0.0f, 25.0f}, 9.0f, S::Steel, kDeck},
    {{0.0f, 0.0f, 45.0f}, 9.0f, S::Steel, kDeck},
    {{0.0f, 1.3f, 58.3f}, 9.0f, S::Steel, kDeck},
    {{0.0f, 2.7f, 71.7f}, 9.0f, S::Steel, kDeck},
    {{0.0f, 4.0f, 85.0f}, 9.0f, S::Steel, kDeck},
    {{0.0f, 4.0f, 110.0f}, 9.0f, S::Steel, kDeck},
    {{0.0f, 4.0f, 135.0f}, 9.0f, S::Steel, kDeck},
    {{0.0f, 4.0f, 155.0f}, 9.0f, S::Steel, kGap},
    {{0.0f, 1.5f, 166.0f}, 9.0f, S::Steel, kDeck},
    {{0.0f, 1.5f, 191.0f}, 9.0f, S::Steel, kDeck},
    {{0.0f, 1.5f, 206.0f}, 9.0f, S::Steel, kDeck},
    {{1.7f, 1.5f, 215.8f}, 9.0f, S::Steel, kDeck},
    {{5.2f, 1.5f, 225.2f}, 9.0f, S::Steel, kDeck},
    {{10.2f, 1.5f, 233.9f}, 9.0f, S::Steel, kDeck},
    {{16.6f, 1.5f, 241.6f}, 9.0f, S::Steel, kDeck},
    {{32.7f, 1.5f, 260.7f}, 9.0f, S::Steel, kDeck},
    {{35.9f, 1.5f, 264.5f}, 9.0f, S::Steel, kDeck},
};
// The ramp ends at 151.5 + 3.5 = 155, the z of the gap's edge, so the 40 m climb counts as 40 m
// here: the distances match the level run, not the slightly longer slope.
constexpr CoursePiece kPieces4[] = {
    ramp(151.5f, {9.0f, 2.0f, 7.0f}),
    piece(K::WaterHazard, 160.5f, 0.0f, {9.0f, 2.0f, 11.0f}, 0.0f, -6.0f),
    goal(-10.0f),
};

// Level 5: the first course with two jumps. After a bend of about 40 degrees towards -x, the
// second gap runs diagonally: 7.7 m in x and 9.2 m in z make 12 m, with a 2 m drop.
constexpr RouteWaypoint kRoute5[] = {
    {{0.0f, 0.0f, 0.0f}, 9.0f, S::Steel, kDeck},
    {{0.0f, 0.0f, 25.0f}, 9.0f, S::Steel, kDeck},
    {{0.0f, 0.0f, 50.0f}, 9.0f, S::Steel, kDeck},
    {{0.0f, 0.0f, 75.0f}, 9.0f, S::Steel, kGap},
    {{0.0f, -1.5f, 85.0f}, 9.0f, S::Steel, kDeck},
    {{0.0f, -1.5f, 110.0f}, 9.0f, S::Steel, kDeck},
    {{0.0f, -1.5f, 120.0f}, 9.0f, S::Steel, kDeck},
    {{-1.7f, -1.5f, 129.8f}, 9.0f, S::Steel, kDeck},
    {{-5.2f, -1.5f, 139.2f}, 9.0f, S::Steel, kDeck},
    {{-10.2f, -1.5f, 147.9f}, 9.0f, S::Steel, kDeck},
    {{-16.6f, -1.5f, 155.6f}, 9.0f, S::Steel, kDeck},
    {{-32.7f, -1.5f, 174.7f}, 9.0f, S::Steel, kDeck},
    {{-48.7f, -1.5f, 193.9f}, 9.0f, S::Steel, kDeck},
    {{-61.6f, -1.5f, 209.2f}, 9.0f, S::Steel, kGap},
    {{-69.3f, -3.5f, 218.4f}, 9.0f, S::Steel, kDeck},
    {{-85.4f, -3.5f, 237.5f}, 9.0f, S::Steel, kDeck},
    {{-95.0f, -3.5f, 249.0f}, 9.0f, S::Steel, kDeck},
};
// Past a bend the distance is no longer z. The second gap opens at z = 209.2, but the route there
// is 120 m straight, 40 m of bend and 70 m of diagonal, so 230: the ramp ends there and the pool
// covers 230 to 242.
constexpr CoursePiece kPieces5[] = {
    ramp(71.5f, {9.0f, 2.0f, 7.0f}),
    piece(K::WaterHazard, 80.0f, 0.0f, {9.0f, 2.0f, 10.0f}, 0.0f, -6.0f),
    ramp(226.5f, {9.0f, 2.0f, 7.0f}),
    piece(K::WaterHazard, 236.0f, 0.0f, {9.0f, 2.0f, 12.0f}, 0.0f, -6.0f),
    goal(-10.0f),
};

// Level 6: the 6 m wide stretch comes straight after the first landing, on the level. A bend of
// about 45 degrees towards +x leads into a 3 m climb over 30 m, and the second 11 m gap drops 2 m.
constexpr RouteWaypoint kRoute6[] = {
    {{0.0f, 0.0f, 0.0f}, 9.0f, S::Steel, kDeck},
    {{0.0f, 0.0f, 25.0f}, 9.0f, S::Steel, kDeck},
    {{0.0f, 0.0f, 50.0f}, 9.0f, S::Steel, kDeck},
    {{0.0f, 0.0f, 75.0f}, 9.0f, S::Steel, kGap},
    {{0.0f, -2.0f, 86.0f}, 9.0f, S::Steel, kDeck},
    {{0.0f, -2.0f, 111.0f}, 9.0f, S::Steel, kDeck},
    {{0.0f, -2.0f, 116.0f}, 6.0f, S::Steel, kDeck},
    {{0.0f, -2.0f, 136.0f}, 6.0f, S::Steel, kDeck},
    {{0.0f, -2.0f, 156.0f}, 9.0f, S::Steel, kDeck},
    {{2.0f, -2.0f, 165.8f}, 9.0f, S::Steel, kDeck},
    {{5.8f, -2.0f, 175.0f}, 9.0f, S::Steel, kDeck},
    {{11.3f, -2.0f, 183.4f}, 9.0f, S::Steel, kDeck},
    {{18.4f, -2.0f, 190.4f}, 9.0f, S::Steel, kDeck},
    {{25.5f, -1.0f, 197.5f}, 9.0f, S::Steel, kDeck},
    {{32.5f, 0.0f, 204.6f}, 9.0f, S::Steel, kDeck},
    {{39.6f, 1.0f, 211.6f}, 9.0f, S::Steel, kDeck},
    {{57.3f, 1.0f, 229.3f}, 9.0f, S::Steel, kDeck},
    {{75.0f, 1.0f, 247.0f}, 9.0f, S::Steel, kDeck},
    {{89.1f, 1.0f, 261.1f}, 9.0f, S::Steel, kGap},
    {{96.9f, -1.0f, 268.9f}, 9.0f, S::Steel, kDeck},
    {{114.6f, -1.0f, 286.6f}, 9.0f, S::Steel, kDeck},
    {{125.2f, -1.0f, 297.2f}, 9.0f, S::Steel, kDeck},
};
// The second gap opens 296 m along the route, where the ramp ends (292.5 + 3.5); the pool covers
// 296 to 307.
constexpr CoursePiece kPieces6[] = {
    ramp(71.5f, {9.0f, 2.0f, 7.0f}),
    piece(K::WaterHazard, 80.5f, 0.0f, {9.0f, 2.0f, 11.0f}, 0.0f, -6.0f),
    ramp(292.5f, {9.0f, 2.0f, 7.0f}),
    piece(K::WaterHazard, 301.5f, 0.0f, {9.0f, 2.0f, 11.0f}, 0.0f, -6.0f),
    goal(-10.0f),
};

// Level 7: two 12 m gaps, with a 6 m wide stretch starting right at the end of the first bend.
// After the second landing the route turns back from about 45 degrees towards -x to about 5, so
// the last stretch runs almost along +z.
constexpr RouteWaypoint kRoute7[] = {
    {{0.0f, 0.0f, 0.0f}, 9.0f, S::Steel, kDeck},
    {{0.0f, 0.0f, 25.0f}, 9.0f, S::Steel, kDeck},
    {{0.0f, 0.0f, 50.0f}, 9.0f, S::Steel, kDeck},
    {{0.0f, 0.0f, 75.0f}, 9.0f, S::Steel, kGap},
    {{0.0f, -2.0f, 87.0f}, 9.0f, S::Steel, kDeck},
    {{0.0f, -2.0f, 112.0f}, 9.0f, S::Steel, kDeck},
    {{0.0f, -2.0f, 122.0f}, 9.0f, S::Steel, kDeck},
    {{-2.0f, -2.0f, 131.8f}, 9.0f, S::Steel, kDeck},
    {{-5.8f, -2.0f, 141.0f}, 9.0f, S::Steel, kDeck},
    {{-11.3f, -2.0f, 149.4f}, 9.0f, S::Steel, kDeck},
    {{-18.4f, -2.0f, 156.4f}, 6.0f, S::Steel, kDeck},
    {{-32.5f, -2.0f, 170.6f}, 6.0f, S::Steel, kDeck},
    {{-43.2f, -2.0f, 181.2f}, 9.0f, S::Steel, kDeck},
    {{-60.8f, -2.0f, 198.9f}, 9.0f, S::Steel, kDeck},
    {{-78.5f, -2.0f, 216.5f}, 9.0f, S::Steel, kDeck},
    {{-92.7f, -2.0f, 230.7f}, 9.0f, S::Steel, kGap},
    {{-101.1f, -4.5f, 239.2f}, 9.0f, S::Steel, kDeck},
    {{-118.8f, -4.5f, 256.8f}, 9.0f, S::Steel, kDeck},
    {{-122.3f, -4.5f, 260.4f}, 9.0f, S::Steel, kDeck},
    {{-127.4f, -4.5f, 267.5f}, 9.0f, S::Steel, kDeck},
    {{-131.1f, -4.5f, 275.5f}, 9.0f, S::Steel, kDeck},
    {{-133.3f, -4.5f, 283.9f}, 9.0f, S::Steel, kDeck},
    {{-134.1f, -4.5f, 292.6f}, 9.0f, S::Steel, kDeck},
    {{-136.3f, -4.5f, 317.5f}, 9.0f, S::Steel, kDeck},
    {{-137.1f, -4.5f, 327.5f}, 9.0f, S::Steel, kDeck},
};
// The second ramp ends at 267, the route length up to the second kGap waypoint, and the pool
// covers the 12 m from there to 279.
constexpr CoursePiece kPieces7[] = {
    ramp(71.5f, {9.0f, 2.0f, 7.0f}),
    piece(K::WaterHazard, 81.0f, 0.0f, {9.0f, 2.0f, 12.0f}, 0.0f, -6.0f),
    ramp(263.5f, {9.0f, 2.0f, 7.0f}),
    piece(K::WaterHazard, 273.0f, 0.0f, {9.0f, 2.0f, 12.0f}, 0.0f, -6.0f),
    goal(-10.0f),
};

// Level 8: the opening climb rises 5 m over 40 m, and the 12 m gap after it drops 3 m. The deck
// then narrows to 5.5 m at the end of a bend of about 50 degrees, and the second gap is 13 m.
constexpr RouteWaypoint kRoute8[] = {
    {{0.0f, 0.0f, 0.0f}, 9.0f, S::Steel, kDeck},
    {{0.0f, 0.0f, 25.0f}, 9.0f, S::Steel, kDeck},
    {{0.0f, 0.0f, 45.0f}, 9.0f, S::Steel, kDeck},
    {{0.0f, 1.7f, 58.3f}, 9.0f, S::Steel, kDeck},
    {{0.0f, 3.3f, 71.7f}, 9.0f, S::Steel, kDeck},
    {{0.0f, 5.0f, 85.0f}, 9.0f, S::Steel, kDeck},
    {{0.0f, 5.0f, 110.0f}, 9.0f, S::Steel, kDeck},
    {{0.0f, 5.0f, 135.0f}, 9.0f, S::Steel, kDeck},
    {{0.0f, 5.0f, 155.0f}, 9.0f, S::Steel, kGap},
    {{0.0f, 2.0f, 167.0f}, 9.0f, S::Steel, kDeck},
    {{0.0f, 2.0f, 192.0f}, 9.0f, S::Steel, kDeck},
    {{0.0f, 2.0f, 197.0f}, 9.0f, S::Steel, kDeck},
    {{2.2f, 2.0f, 206.8f}, 9.0f, S::Steel, kDeck},
    {{6.4f, 2.0f, 215.8f}, 9.0f, S::Steel, kDeck},
    {{12.5f, 2.0f, 223.8f}, 9.0f, S::Steel, kDeck},
    {{20.1f, 2.0f, 230.2f}, 5.5f, S::Steel, kDeck},
    {{35.5f, 2.0f, 243.0f}, 5.5f, S::Steel, kDeck},
    {{50.8f, 2.0f, 255.9f}, 9.0f, S::Steel, kDeck},
    {{69.9f, 2.0f, 272.0f}, 9.0f, S::Steel, kDeck},
    {{89.1f, 2.0f, 288.0f}, 9.0f, S::Steel, kDeck},
    {{104.4f, 2.0f, 300.9f}, 9.0f, S::Steel, kGap},
    {{114.4f, -0.5f, 309.3f}, 9.0f, S::Steel, kDeck},
    {{133.5f, -0.5f, 325.3f}, 9.0f, S::Steel, kDeck},
    {{145.0f, -0.5f, 335.0f}, 9.0f, S::Steel, kDeck},
};
// The second pool is 13 m long to match its gap: 353.5 ± 6.5 gives 347 to 360, and the ramp ends
// at 347.
constexpr CoursePiece kPieces8[] = {
    ramp(151.5f, {9.0f, 2.0f, 7.0f}),
    piece(K::WaterHazard, 161.0f, 0.0f, {9.0f, 2.0f, 12.0f}, 0.0f, -6.0f),
    ramp(343.5f, {9.0f, 2.0f, 7.0f}),
    piece(K::WaterHazard, 353.5f, 0.0f, {9.0f, 2.0f, 13.0f}, 0.0f, -6.0f),
    goal(-10.0f),
};

// Level 9: the narrow 5.5 m stretch is followed by a 4 m climb over 35 m, which regains the height
// lost at the first gap and 2 m more; the second gap then drops 3 m. The route ends by bending
// back almost to +z.
constexpr RouteWaypoint kRoute9[] = {
    {{0.0f, 0.0f, 0.0f}, 9.0f, S::Steel, kDeck},
    {{0.0f, 0.0f, 25.0f}, 9.0f, S::Steel, kDeck},
    {{0.0f, 0.0f, 50.0f}, 9.0f, S::Steel, kDeck},
    {{0.0f, 0.0f, 75.0f}, 9.0f, S::Steel, kGap},
    {{0.0f, -2.0f, 87.0f}, 9.0f, S::Steel, kDeck},
    {{0.0f, -2.0f, 112.0f}, 9.0f, S::Steel, kDeck},
    {{0.0f, -2.0f, 117.0f}, 9.0f, S::Steel, kDeck},
    {{-2.2f, -2.0f, 126.8f}, 9.0f, S::Steel, kDeck},
    {{-6.4f, -2.0f, 135.8f}, 9.0f, S::Steel, kDeck},
    {{-12.5f, -2.0f, 143.8f}, 9.0f, S::Steel, kDeck},
    {{-20.1f, -2.0f, 150.2f}, 5.5f, S::Steel, kDeck},
    {{-35.5f, -2.0f, 163.0f}, 5.5f, S::Steel, kDeck},
    {{-50.8f, -2.0f, 175.9f}, 9.0f, S::Steel, kDeck},
    {{-59.7f, -0.7f, 183.4f}, 9.0f, S::Steel, kDeck},
    {{-68.7f, 0.7f, 190.9f}, 9.0f, S::Steel, kDeck},
    {{-77.6f, 2.0f, 198.4f}, 9.0f, S::Steel, kDeck},
    {{-96.7f, 2.0f, 214.5f}, 9.0f, S::Steel, kDeck},
    {{-115.9f, 2.0f, 230.5f}, 9.0f, S::Steel, kDeck},
    {{-131.2f, 2.0f, 243.4f}, 9.0f, S::Steel, kGap},
    {{-140.4f, -1.0f, 251.1f}, 9.0f, S::Steel, kDeck},
    {{-159.6f, -1.0f, 267.2f}, 9.0f, S::Steel, kDeck},
    {{-163.4f, -1.0f, 270.4f}, 9.0f, S::Steel, kDeck},
    {{-168.9f, -1.0f, 277.2f}, 9.0f, S::Steel, kDeck},
    {{-172.9f, -1.0f, 285.0f}, 9.0f, S::Steel, kDeck},
    {{-175.4f, -1.0f, 293.4f}, 9.0f, S::Steel, kDeck},
    {{-176.1f, -1.0f, 302.1f}, 9.0f, S::Steel, kDeck},
    {{-178.3f, -1.0f, 327.0f}, 9.0f, S::Steel, kDeck},
    {{-179.6f, -1.0f, 341.9f}, 9.0f, S::Steel, kDeck},
};
// The second gap opens 302 m along the level run: 157 to the end of the bend, 40 to the climb, 35
// up it and 70 on top. The ramp ends there and the pool covers 302 to 314.
constexpr CoursePiece kPieces9[] = {
    ramp(71.5f, {9.0f, 2.0f, 7.0f}),
    piece(K::WaterHazard, 81.0f, 0.0f, {9.0f, 2.0f, 12.0f}, 0.0f, -6.0f),
    ramp(298.5f, {9.0f, 2.0f, 7.0f}),
    piece(K::WaterHazard, 308.0f, 0.0f, {9.0f, 2.0f, 12.0f}, 0.0f, -6.0f),
    goal(-10.0f),
};

// Level 10: the longest course and the only one with three jumps, over gaps of 12, 13 and 13 m.
// Its bridge is the narrowest, 5 m wide at three waypoints spread over 40 m. Before the last jump
// the route bends back past +z and climbs 5 m over 40 m.
constexpr RouteWaypoint kRoute10[] = {
    {{0.0f, 0.0f, 0.0f}, 9.0f, S::Steel, kDeck},
    {{0.0f, 0.0f, 25.0f}, 9.0f, S::Steel, kDeck},
    {{0.0f, 0.0f, 50.0f}, 9.0f, S::Steel, kDeck},
    {{0.0f, 0.0f, 75.0f}, 9.0f, S::Steel, kGap},
    {{0.0f, -2.0f, 87.0f}, 9.0f, S::Steel, kDeck},
    {{0.0f, -2.0f, 112.0f}, 9.0f, S::Steel, kDeck},
    {{0.0f, -2.0f, 122.0f}, 9.0f, S::Steel, kDeck},
    {{2.2f, -2.0f, 131.8f}, 9.0f, S::Steel, kDeck},
    {{6.4f, -2.0f, 140.8f}, 9.0f, S::Steel, kDeck},
    {{12.5f, -2.0f, 148.8f}, 9.0f, S::Steel, kDeck},
    {{20.1f, -2.0f, 155.2f}, 5.0f, S::Steel, kDeck},
    {{35.5f, -2.0f, 168.0f}, 5.0f, S::Steel, kDeck},
    {{50.8f, -2.0f, 180.9f}, 5.0f, S::Steel, kDeck},
    {{54.6f, -2.0f, 184.1f}, 9.0f, S::Steel, kDeck},
    {{73.8f, -2.0f, 200.2f}, 9.0f, S::Steel, kDeck},
    {{92.9f, -2.0f, 216.3f}, 9.0f, S::Steel, kDeck},
    {{108.2f, -2.0f, 229.1f}, 9.0f, S::Steel, kGap},
    {{118.2f, -4.5f, 237.5f}, 9.0f, S::Steel, kDeck},
    {{137.3f, -4.5f, 253.5f}, 9.0f, S::Steel, kDeck},
    {{141.2f, -4.5f, 256.7f}, 9.0f, S::Steel, kDeck},
    {{147.8f, -4.5f, 265.8f}, 9.0f, S::Steel, kDeck},
    {{152.1f, -4.5f, 276.2f}, 9.0f, S::Steel, kDeck},
    {{153.8f, -4.5f, 287.3f}, 9.0f, S::Steel, kDeck},
    {{152.9f, -4.5f, 298.5f}, 9.0f, S::Steel, kDeck},
    {{151.7f, -2.8f, 311.8f}, 9.0f, S::Steel, kDeck},
    {{150.5f, -1.2f, 325.1f}, 9.0f, S::Steel, kDeck},
    {{149.4f, 0.5f, 338.4f}, 9.0f, S::Steel, kDeck},
    {{147.2f, 0.5f, 363.3f}, 9.0f, S::Steel, kDeck},
    {{145.0f, 0.5f, 388.2f}, 9.0f, S::Steel, kDeck},
    {{143.3f, 0.5f, 408.1f}, 9.0f, S::Steel, kGap},
    {{142.1f, -2.5f, 421.1f}, 9.0f, S::Steel, kDeck},
    {{140.0f, -2.5f, 446.0f}, 9.0f, S::Steel, kDeck},
    {{139.7f, -2.5f, 449.0f}, 9.0f, S::Steel, kDeck},
};
// Each ramp and pool pair belongs to one kGap waypoint, in route order: the gaps open at 75, 277
// and 475, where the ramps end. Lengthening an early stretch shifts every later distance, so the
// pairs after it need the same amount added.
constexpr CoursePiece kPieces10[] = {
    ramp(71.5f, {9.0f, 2.0f, 7.0f}),
    piece(K::WaterHazard, 81.0f, 0.0f, {9.0f, 2.0f, 12.0f}, 0.0f, -6.0f),
    ramp(273.5f, {9.0f, 2.0f, 7.0f}),
    piece(K::WaterHazard, 283.5f, 0.0f, {9.0f, 2.0f, 13.0f}, 0.0f, -6.0f),
    ramp(471.5f, {9.0f, 2.0f, 7.0f}),
    piece(K::WaterHazard, 481.5f, 0.0f, {9.0f, 2.0f, 13.0f}, 0.0f, -6.0f),
    goal(-10.0f),
};

// Shared by all ten rows, so a change here reaches every stunt course.
constexpr Scatter kNone{0.0f, 0.0f, 0.0f};
constexpr TerrainShape kSky{F::Sky, 0.0f, 0.0f};

// Rows stand in level order, so moving or inserting one changes which level gets which course.
// Each row must pair a route with its own pieces, because the piece distances fit only that
// route's gaps.
constexpr CourseTable kStuntCourses{{
    {kSky, kRoute1, kPieces1, kNone},
    {kSky, kRoute2, kPieces2, kNone},
    {kSky, kRoute3, kPieces3, kNone},
    {kSky, kRoute4, kPieces4, kNone},
    {kSky, kRoute5, kPieces5, kNone},
    {kSky, kRoute6, kPieces6, kNone},
    {kSky, kRoute7, kPieces7, kNone},
    {kSky, kRoute8, kPieces8, kNone},
    {kSky, kRoute9, kPieces9, kNone},
    {kSky, kRoute10, kPieces10, kNone},
}};

}  // namespace

// The table is constexpr at namespace scope and lasts for the whole program, so a reference to one
// of its rows stays valid; how a level number maps to a row is left to rowOfLevel.
const CourseRow& stuntCourse(int levelNo) { return rowOfLevel(kStuntCourses, levelNo); }
