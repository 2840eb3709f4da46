// The ten cargo courses, shared by "GamePlay" and the timed "GamePlay1". Each runs from the
// level's start to a goal bay tagged "parking" through mud, fords, drag zones and barriers
// tagged "Enemy", over climbs where a load driven hard comes off the bed.

#include <cassert>

#include "content/course_rows.h"

namespace {

using namespace course_rows;

// Level 1: a gentle valley: a drag zone in the mud, barriers, a steady hill, a ford and a hump.
constexpr RouteWaypoint kRoute1[] = {
    {{0.0f, 0.0f, 0.0f}, 7.0f, S::Firm},   {{0.0f, 0.0f, 40.0f}, 7.0f, S::Gravel},
    {{-8.0f, 0.0f, 80.0f}, 7.0f, S::Mud},  {{-10.0f, 1.5f, 118.0f}, 7.0f, S::Firm},
    {{-2.0f, 6.0f, 145.0f}, 7.0f, S::Firm}, {{10.0f, 2.5f, 180.0f}, 7.0f, S::Gravel},
    {{18.0f, 0.0f, 215.0f}, 7.0f, S::Firm}, {{12.0f, 0.0f, 255.0f}, 8.0f, S::Firm},
    {{6.0f, 0.0f, 290.0f}, 9.0f, S::Concrete},
};
// The piece, barrier and prop rows give a distance along the route and then an offset across it,
// in metres. By straight lines between waypoints the mud point lies about 81 m along (40 + 40.8),
// so the drag zone at 78 sits in the mud. The goal's -8 counts back from the route's end, so it
// stays in the bay when the road before it is lengthened; the other distances are from the start
// and have to be moved by hand.
constexpr CoursePiece kPieces1[] = {
    piece(K::DragZone, 78.0f, 0.0f, {9.0f, 1.5f, 10.0f}),
    piece(K::MudoffZone, 92.0f, 0.0f, {9.0f, 1.5f, 3.0f}),
    barrier(100.0f, -5.0f),
    barrier(100.0f, 5.0f),
    piece(K::WaterZone, 205.0f, 0.0f, {9.0f, 1.2f, 8.0f}),
    hump(47.0f, 2.7f),
    hump(228.0f, 1.5f),
    barrier(262.0f, 4.5f, {0.5f, 1.2f, 5.0f}),
    prop(P::ArrowSign, 60.0f, 6.0f, -90.0f),
    prop(P::Sign, 130.0f, -6.0f),
    goal(-8.0f),
};

// Waypoints are in the start frame: coursePoint turns them by the start's heading and adds the
// start position, so heights are relative to the ground under the truck. The first point is the
// origin and the second lies straight ahead on the third axis, which lets the truck set off in
// line with the road; a sideways shift in either would break that.
constexpr RouteWaypoint kRoute2[] = {
    {{0.0f, 0.0f, 0.0f}, 7.0f, S::Firm},
    {{0.0f, 0.0f, 30.0f}, 7.0f, S::Firm},
    {{-6.4f, 0.3f, 69.2f}, 7.0f, S::Mud},
    {{-10.9f, -0.5f, 110.2f}, 7.0f, S::Firm},
    {{-12.7f, -1.7f, 146.4f}, 7.0f, S::Gravel},
    {{-23.3f, -3.1f, 184.0f}, 7.0f, S::Gravel},
    {{-31.5f, -4.1f, 221.5f}, 7.0f, S::Firm},
    {{-32.7f, -4.5f, 259.8f}, 7.0f, S::Mud},
    {{-36.5f, -4.1f, 301.2f}, 7.0f, S::Firm},
    {{-45.6f, -3.2f, 333.8f}, 7.0f, S::Gravel},
    {{-53.2f, -1.8f, 375.8f}, 7.0f, S::Gravel},
    {{-61.4f, -0.5f, 414.7f}, 7.0f, S::Firm},
    {{-74.2f, 0.3f, 450.4f}, 7.0f, S::Mud},
    {{-93.3f, 0.5f, 483.9f}, 7.0f, S::Firm},
    {{-110.7f, -0.2f, 519.7f}, 7.0f, S::Gravel},
    {{-128.7f, -1.1f, 547.2f}, 8.5f, S::Concrete},
    {{-145.1f, -1.1f, 572.4f}, 8.5f, S::Concrete},
};
// Two barriers at the same distance form a gate: those at 240 stand 4.7 m to either side, 9.4 m
// between centres, leaving the middle open. A barrier alone, as at 516, is set nearer the middle
// and has to be steered round. The route is about 600 m long, which puts the goal near 592.
constexpr CoursePiece kPieces2[] = {
    prop(P::ArrowSign, 72.0f, 5.5f, -90.0f),
    piece(K::DragZone, 150.0f, 0.0f, {9.0f, 1.5f, 10.0f}),
    piece(K::MudoffZone, 162.0f, 0.0f, {9.0f, 1.5f, 3.0f}),
    barrier(240.0f, -4.7f),
    barrier(240.0f, 4.7f),
    piece(K::WaterZone, 330.0f, 0.0f, {9.0f, 1.2f, 8.0f}),
    hump(420.0f, 1.5f),
    barrier(516.0f, 2.7f, {0.5f, 1.2f, 5.0f}),
    goal(-8.0f),
};

// Summed between waypoints this comes to about 530 m. The road sinks to -2.6 at about 345 m and
// then climbs 5 m to the bay, so raising the end also steepens that last climb.
constexpr RouteWaypoint kRoute3[] = {
    {{0.0f, 0.0f, 0.0f}, 7.0f, S::Firm},
    {{0.0f, 0.0f, 30.0f}, 7.0f, S::Gravel},
    {{5.1f, 2.2f, 67.0f}, 7.0f, S::Mud},
    {{3.4f, 3.4f, 108.5f}, 7.0f, S::Gravel},
    {{4.1f, 3.3f, 140.1f}, 7.0f, S::Firm},
    {{2.5f, 2.6f, 172.3f}, 7.0f, S::Gravel},
    {{10.4f, 0.9f, 215.5f}, 7.0f, S::Mud},
    {{7.9f, -0.4f, 247.6f}, 7.0f, S::Gravel},
    {{12.1f, -1.7f, 281.1f}, 7.0f, S::Firm},
    {{10.7f, -2.4f, 311.9f}, 7.0f, S::Gravel},
    {{1.9f, -2.6f, 342.6f}, 7.0f, S::Mud},
    {{-15.8f, -2.0f, 376.7f}, 7.0f, S::Gravel},
    {{-27.8f, -0.8f, 411.3f}, 7.0f, S::Firm},
    {{-43.4f, 0.9f, 449.6f}, 7.0f, S::Gravel},
    {{-56.1f, 2.4f, 485.6f}, 8.5f, S::Concrete},
    {{-66.1f, 2.4f, 513.9f}, 8.5f, S::Concrete},
};
// The two barriers stand on opposite sides, at -2.7 and then 2.7, with 53 m between them (185.5 to
// 238.5), so the truck must cross the road in that distance. Moving one changes how sharply it has
// to turn with its load.
constexpr CoursePiece kPieces3[] = {
    piece(K::DragZone, 106.0f, 0.0f, {9.0f, 1.5f, 10.0f}),
    piece(K::MudoffZone, 118.0f, 0.0f, {9.0f, 1.5f, 3.0f}),
    barrier(185.5f, -2.7f, {0.5f, 1.2f, 5.0f}),
    barrier(238.5f, 2.7f, {0.5f, 1.2f, 5.0f}),
    piece(K::WaterZone, 318.0f, 0.0f, {9.0f, 1.2f, 8.0f}),
    hump(402.8f, 2.0f),
    prop(P::Log, 265.0f, 6.0f, 20.0f),
    goal(-8.0f),
};

// The last two waypoints share one height, 1.7 here, and lie about 30 m apart. The goal 8 m before
// the end therefore rests on level concrete; give both the same new height when the finish is
// raised or lowered.
constexpr RouteWaypoint kRoute4[] = {
    {{0.0f, 0.0f, 0.0f}, 7.0f, S::Firm},
    {{0.0f, 0.0f, 30.0f}, 7.0f, S::Mud},
    {{5.6f, 3.6f, 73.3f}, 7.0f, S::Firm},
    {{6.8f, 4.8f, 107.1f}, 7.0f, S::WetRock},
    {{15.3f, 4.8f, 147.5f}, 7.0f, S::Gravel},
    {{15.9f, 4.0f, 178.1f}, 7.0f, S::Mud},
    {{7.4f, 1.8f, 221.3f}, 7.0f, S::Firm},
    {{-4.0f, -0.4f, 260.0f}, 7.0f, S::WetRock},
    {{-7.5f, -2.2f, 300.1f}, 7.0f, S::Gravel},
    {{-13.2f, -3.0f, 338.9f}, 7.0f, S::Mud},
    {{-16.0f, -2.6f, 374.1f}, 7.0f, S::Firm},
    {{-21.2f, -1.1f, 413.7f}, 7.0f, S::WetRock},
    {{-25.3f, 0.9f, 451.0f}, 7.0f, S::Gravel},
    {{-34.0f, 1.5f, 484.0f}, 7.0f, S::Firm},
    {{-50.0f, 1.7f, 505.0f}, 7.0f, S::Gravel},
    {{-58.5f, 1.7f, 517.4f}, 8.5f, S::Concrete},
    {{-67.1f, 1.7f, 546.2f}, 8.5f, S::Concrete},
};
// Rows need not follow the road, but their order matters: buildCourse ends each piece's name, the
// goal's excepted, with its place in this table counted from 1. The drag zone at 60 comes first on
// the road yet is row 8, so its name ends in 8. Adding rows just before the goal keeps the earlier
// names; sorting the table would change them.
constexpr CoursePiece kPieces4[] = {
    piece(K::DragZone, 150.0f, 0.0f, {9.0f, 1.5f, 10.0f}),
    piece(K::MudoffZone, 162.0f, 0.0f, {9.0f, 1.5f, 3.0f}),
    piece(K::WaterZone, 250.0f, 0.0f, {9.0f, 1.2f, 12.0f}),
    barrier(320.0f, -2.7f, {0.5f, 1.2f, 5.0f}),
    barrier(355.0f, 2.7f, {0.5f, 1.2f, 5.0f}),
    piece(K::DragZone, 430.0f, 0.0f, {9.0f, 1.5f, 10.0f}),
    piece(K::MudoffZone, 442.0f, 0.0f, {9.0f, 1.5f, 3.0f}),
    piece(K::DragZone, 60.0f, 0.0f, {9.0f, 1.5f, 10.0f}),
    piece(K::MudoffZone, 72.0f, 0.0f, {9.0f, 1.5f, 3.0f}),
    piece(K::DragZone, 385.0f, 0.0f, {9.0f, 1.5f, 10.0f}),
    piece(K::MudoffZone, 397.0f, 0.0f, {9.0f, 1.5f, 3.0f}),
    goal(-8.0f),
};

// The fourth value marks which waypoints are carried by a deck instead of the ground. The deck
// point here also changes to wood and drops its second value from 7 to 5.5; the three go together
// at each deck in these tables, so change them together.
constexpr RouteWaypoint kRoute5[] = {
    {{0.0f, 0.0f, 0.0f}, 7.0f, S::Firm, kGround},
    {{0.0f, 0.0f, 30.0f}, 7.0f, S::Mud, kGround},
    {{7.2f, 3.2f, 65.0f}, 7.0f, S::Gravel, kGround},
    {{10.4f, 6.4f, 109.7f}, 7.0f, S::Firm, kGround},
    {{8.6f, 7.6f, 151.8f}, 7.0f, S::Firm, kGround},
    {{3.7f, 7.4f, 184.3f}, 7.0f, S::Mud, kGround},
    {{-12.4f, 5.9f, 222.9f}, 5.5f, S::Wood, kDeck},
    {{-31.8f, 3.5f, 258.4f}, 7.0f, S::Firm, kGround},
    {{-49.0f, 1.4f, 286.5f}, 7.0f, S::Firm, kGround},
    {{-68.7f, -0.4f, 316.9f}, 7.0f, S::Mud, kGround},
    {{-80.9f, -1.4f, 359.0f}, 7.0f, S::Gravel, kGround},
    {{-78.9f, -0.9f, 392.8f}, 7.0f, S::Firm, kGround},
    {{-64.2f, 0.7f, 429.7f}, 7.0f, S::Firm, kGround},
    {{-47.7f, 3.4f, 469.1f}, 7.0f, S::Mud, kGround},
    {{-42.0f, 4.4f, 505.0f}, 7.0f, S::Firm, kGround},
    {{-27.0f, 5.1f, 530.0f}, 7.0f, S::Gravel, kGround},
    {{-13.8f, 5.1f, 541.0f}, 8.5f, S::Concrete, kGround},
    {{5.4f, 5.1f, 564.0f}, 8.5f, S::Concrete, kGround},
};
// The barrier pair at 222 stands about 5 m before the wooden deck point, which lies some 227 m
// along, so the truck must be lined up before it reaches the bridge. Each drag zone is followed by
// its mudoff zone 12 m on, as 111 and 123; move the two as a pair.
constexpr CoursePiece kPieces5[] = {
    piece(K::DragZone, 111.0f, 0.0f, {9.0f, 1.5f, 10.0f}),
    piece(K::MudoffZone, 123.0f, 0.0f, {9.0f, 1.5f, 3.0f}),
    barrier(222.0f, -4.7f),
    barrier(222.0f, 4.7f),
    piece(K::DragZone, 344.1f, 0.0f, {9.0f, 1.5f, 10.0f}),
    piece(K::MudoffZone, 356.1f, 0.0f, {9.0f, 1.5f, 3.0f}),
    piece(K::WaterZone, 444.0f, 0.0f, {9.0f, 1.2f, 8.0f}),
    piece(K::DragZone, 165.0f, 0.0f, {9.0f, 1.5f, 10.0f}),
    piece(K::MudoffZone, 177.0f, 0.0f, {9.0f, 1.5f, 3.0f}),
    piece(K::DragZone, 290.0f, 0.0f, {9.0f, 1.5f, 10.0f}),
    piece(K::MudoffZone, 302.0f, 0.0f, {9.0f, 1.5f, 3.0f}),
    prop(P::ArrowSign, 55.5f, 5.5f, -90.0f),
    goal(-8.0f),
};

// The second value is 7.5 along this road and 9 at the bay, against 7 and 8.5 on most courses. The
// route tops out at 5.9 about 238 m along and then falls almost without a break to the finish at
// 0.1.
constexpr RouteWaypoint kRoute6[] = {
    {{0.0f, 0.0f, 0.0f}, 7.5f, S::Firm},
    {{0.0f, 0.0f, 30.0f}, 7.5f, S::Firm},
    {{-13.2f, 0.8f, 72.1f}, 7.5f, S::Mud},
    {{-17.7f, 2.5f, 116.6f}, 7.5f, S::Gravel},
    {{-14.9f, 3.9f, 147.7f}, 7.5f, S::Firm},
    {{-19.4f, 5.3f, 190.1f}, 7.5f, S::Mud},
    {{-28.0f, 5.9f, 234.4f}, 7.5f, S::Gravel},
    {{-31.5f, 5.5f, 271.5f}, 7.5f, S::Firm},
    {{-29.0f, 4.2f, 312.3f}, 7.5f, S::Mud},
    {{-27.3f, 2.8f, 346.9f}, 7.5f, S::Gravel},
    {{-30.3f, 1.4f, 379.3f}, 7.5f, S::Firm},
    {{-43.5f, 0.3f, 414.7f}, 7.5f, S::Mud},
    {{-45.8f, 0.1f, 428.6f}, 9.0f, S::Concrete},
    {{-50.6f, 0.1f, 458.2f}, 9.0f, S::Concrete},
};
// The single barriers sit 3.0 m off the middle here, not 2.7, to match the wider road. The humps
// at 62 and 228 are met on the way up and the one at 353.4 on the way down, though they are listed
// the other way round.
constexpr CoursePiece kPieces6[] = {
    piece(K::DragZone, 116.2f, 0.0f, {9.0f, 1.5f, 10.0f}),
    piece(K::MudoffZone, 128.2f, 0.0f, {9.0f, 1.5f, 3.0f}),
    piece(K::WaterZone, 195.3f, 0.0f, {9.0f, 1.2f, 8.0f}),
    barrier(260.4f, -3.0f, {0.5f, 1.2f, 5.0f}),
    barrier(288.3f, 3.0f, {0.5f, 1.2f, 5.0f}),
    hump(353.4f, 1.2f),
    hump(62.0f, 1.2f),
    hump(228.0f, 1.2f),
    goal(-8.0f),
};

// The road dips to -10 twice, with a crest at 0 between. Low points matter beyond the drive
// itself: addPlayArea sets the floor 12 m under the grid's lowest track, so a lowest track of -10
// puts it at -22 relative to the start. The step from 7 to 8.5 before the bay happens within about
// 2.3 m.
constexpr RouteWaypoint kRoute7[] = {
    {{0.0f, 0.0f, 0.0f}, 7.0f, S::Firm},
    {{0.0f, 0.0f, 30.0f}, 7.0f, S::Mud},
    {{13.9f, -1.9f, 66.7f}, 7.0f, S::Gravel},
    {{27.7f, -4.9f, 104.6f}, 7.0f, S::WetRock},
    {{30.2f, -7.3f, 139.7f}, 7.0f, S::Mud},
    {{42.2f, -9.5f, 183.6f}, 7.0f, S::Firm},
    {{53.6f, -10.0f, 215.9f}, 7.0f, S::Mud},
    {{78.6f, -9.0f, 248.6f}, 7.0f, S::Gravel},
    {{95.4f, -7.1f, 278.9f}, 7.0f, S::WetRock},
    {{113.6f, -4.8f, 306.8f}, 7.0f, S::Mud},
    {{144.1f, -1.9f, 339.1f}, 7.0f, S::Firm},
    {{164.0f, -0.5f, 364.8f}, 7.0f, S::Mud},
    {{176.2f, 0.0f, 393.9f}, 7.0f, S::Gravel},
    {{181.2f, -0.7f, 431.4f}, 7.0f, S::WetRock},
    {{179.0f, -2.5f, 465.9f}, 7.0f, S::Mud},
    {{186.6f, -5.0f, 501.9f}, 7.0f, S::Firm},
    {{196.5f, -7.3f, 534.4f}, 7.0f, S::Mud},
    {{201.4f, -9.2f, 570.5f}, 7.0f, S::Gravel},
    {{213.3f, -10.0f, 603.4f}, 7.0f, S::WetRock},
    {{235.1f, -9.3f, 640.7f}, 7.0f, S::Mud},
    {{263.5f, -6.9f, 674.2f}, 7.0f, S::Firm},
    {{280.2f, -4.5f, 704.9f}, 7.0f, S::Mud},
    {{301.6f, -1.9f, 737.5f}, 7.0f, S::Gravel},
    {{303.4f, -1.8f, 738.9f}, 8.5f, S::Concrete},
    {{326.7f, -1.8f, 757.7f}, 8.5f, S::Concrete},
};
// These distances suit a route of about 850 m: the drag zone at 425 is halfway, on the last rise
// to the middle crest. If the route's length changes, the pieces keep their metres and slide to
// other slopes and surfaces, so check each against the waypoints again.
constexpr CoursePiece kPieces7[] = {
    piece(K::DragZone, 127.5f, 0.0f, {9.0f, 1.5f, 10.0f}),
    piece(K::MudoffZone, 139.5f, 0.0f, {9.0f, 1.5f, 3.0f}),
    hump(212.5f, 2.0f),
    piece(K::WaterZone, 272.0f, 0.0f, {9.0f, 1.2f, 8.0f}),
    barrier(357.0f, -4.7f),
    barrier(357.0f, 4.7f),
    piece(K::DragZone, 425.0f, 0.0f, {9.0f, 1.5f, 10.0f}),
    piece(K::MudoffZone, 437.0f, 0.0f, {9.0f, 1.5f, 3.0f}),
    barrier(510.0f, 2.7f, {0.5f, 1.2f, 5.0f}),
    piece(K::WaterZone, 595.0f, 0.0f, {9.0f, 1.2f, 8.0f}),
    barrier(680.0f, -2.7f, {0.5f, 1.2f, 5.0f}),
    hump(765.0f, 1.8f),
    goal(-8.0f),
};

// A narrower road, 6.5 against the usual 7, with a single deck at 5.5. The deck point lies about
// 253 m along and close to the route's lowest height, -6.8, so the truck comes down onto the
// bridge and climbs away from it.
constexpr RouteWaypoint kRoute8[] = {
    {{0.0f, 0.0f, 0.0f}, 6.5f, S::Firm, kGround},
    {{0.0f, 0.0f, 30.0f}, 6.5f, S::WetRock, kGround},
    {{13.9f, 0.8f, 70.5f}, 6.5f, S::Mud, kGround},
    {{18.9f, -0.2f, 106.4f}, 6.5f, S::Firm, kGround},
    {{11.3f, -1.8f, 138.9f}, 6.5f, S::Gravel, kGround},
    {{-4.5f, -3.7f, 168.6f}, 6.5f, S::WetRock, kGround},
    {{-34.3f, -5.8f, 200.1f}, 6.5f, S::Mud, kGround},
    {{-46.8f, -6.8f, 230.9f}, 5.5f, S::Wood, kDeck},
    {{-76.5f, -6.7f, 263.9f}, 6.5f, S::Gravel, kGround},
    {{-87.1f, -5.5f, 297.6f}, 6.5f, S::WetRock, kGround},
    {{-94.1f, -3.7f, 333.2f}, 6.5f, S::Mud, kGround},
    {{-96.9f, -1.4f, 374.0f}, 6.5f, S::Firm, kGround},
    {{-92.9f, 0.0f, 405.0f}, 6.5f, S::Gravel, kGround},
    {{-89.3f, 1.0f, 447.6f}, 6.5f, S::WetRock, kGround},
    {{-79.6f, 0.8f, 481.9f}, 6.5f, S::Mud, kGround},
    {{-60.7f, -0.2f, 506.1f}, 8.0f, S::Concrete, kGround},
    {{-42.2f, -0.2f, 529.7f}, 8.0f, S::Concrete, kGround},
};
// Offsets shrink with the road: single barriers stand at 2.5 and the pair at 4.5, where the roads
// of 7 have 2.7 and mostly 4.7. The one at 220.4 leaves about 32 m to straighten up before the
// deck point.
constexpr CoursePiece kPieces8[] = {
    piece(K::DragZone, 104.4f, 0.0f, {9.0f, 1.5f, 10.0f}),
    piece(K::MudoffZone, 116.4f, 0.0f, {9.0f, 1.5f, 3.0f}),
    barrier(174.0f, -2.5f, {0.5f, 1.2f, 5.0f}),
    barrier(220.4f, 2.5f, {0.5f, 1.2f, 5.0f}),
    hump(359.6f, 1.6f),
    barrier(435.0f, -4.5f),
    barrier(435.0f, 4.5f),
    piece(K::WaterZone, 493.0f, 0.0f, {9.0f, 1.2f, 8.0f}),
    goal(-8.0f),
};

// Mud is given at two waypoints running in three places, for example at about 99 and 144 m, so
// both ends of a long stretch are mud. Changing one of such a pair shortens the heavy going.
constexpr RouteWaypoint kRoute9[] = {
    {{0.0f, 0.0f, 0.0f}, 7.0f, S::Firm, kGround},
    {{0.0f, 0.0f, 30.0f}, 7.0f, S::Firm, kGround},
    {{1.2f, -1.9f, 67.4f}, 7.0f, S::Gravel, kGround},
    {{2.3f, -4.1f, 99.3f}, 7.0f, S::Mud, kGround},
    {{5.8f, -6.4f, 144.1f}, 7.0f, S::Mud, kGround},
    {{16.5f, -7.7f, 180.9f}, 7.0f, S::Firm, kGround},
    {{21.1f, -7.9f, 217.8f}, 7.0f, S::Gravel, kGround},
    {{16.4f, -6.7f, 260.7f}, 7.0f, S::Mud, kGround},
    {{23.3f, -4.5f, 304.1f}, 7.0f, S::Mud, kGround},
    {{29.9f, -2.3f, 342.3f}, 5.5f, S::Wood, kDeck},
    {{28.1f, -0.9f, 373.6f}, 7.0f, S::Gravel, kGround},
    {{32.4f, 0.0f, 415.5f}, 7.0f, S::Mud, kGround},
    {{26.4f, -0.3f, 454.9f}, 7.0f, S::Mud, kGround},
    {{34.2f, -1.9f, 495.6f}, 7.0f, S::Firm, kGround},
    {{37.1f, -2.4f, 504.7f}, 8.5f, S::Concrete, kGround},
    {{46.2f, -2.4f, 533.4f}, 8.5f, S::Concrete, kGround},
};
// The drag zone at 432 lies between two mud waypoints, at about 419 and 459 m, so both slow the
// truck at once. The hump at 367.2 comes some 21 m after the deck point, before the next ground
// waypoint.
constexpr CoursePiece kPieces9[] = {
    piece(K::DragZone, 81.0f, 0.0f, {9.0f, 1.5f, 10.0f}),
    piece(K::MudoffZone, 93.0f, 0.0f, {9.0f, 1.5f, 3.0f}),
    piece(K::WaterZone, 162.0f, 0.0f, {9.0f, 1.2f, 8.0f}),
    barrier(243.0f, -4.7f),
    barrier(243.0f, 4.7f),
    hump(367.2f, 1.0f),
    piece(K::DragZone, 432.0f, 0.0f, {9.0f, 1.5f, 10.0f}),
    piece(K::MudoffZone, 444.0f, 0.0f, {9.0f, 1.5f, 3.0f}),
    barrier(475.2f, 2.7f, {0.5f, 1.2f, 5.0f}),
    goal(-8.0f),
};

// The longest route, about 1180 m, reaching 8.4 three times with a wooden deck on the way down
// from the first two crests. It bends so far sideways that the third coordinate ends at only
// 822.7; a piece's distance is measured along the road and must not be read off that coordinate.
constexpr RouteWaypoint kRoute10[] = {
    {{0.0f, 0.0f, 0.0f}, 6.5f, S::Firm, kGround},
    {{0.0f, 0.0f, 30.0f}, 6.5f, S::Gravel, kGround},
    {{10.4f, 4.5f, 64.8f}, 6.5f, S::WetRock, kGround},
    {{19.7f, 7.5f, 97.6f}, 6.5f, S::Firm, kGround},
    {{30.4f, 8.4f, 130.5f}, 6.5f, S::Mud, kGround},
    {{37.9f, 8.0f, 161.2f}, 6.5f, S::Gravel, kGround},
    {{31.6f, 6.2f, 195.8f}, 6.5f, S::Mud, kGround},
    {{39.9f, 2.8f, 237.8f}, 6.5f, S::Gravel, kGround},
    {{50.0f, 0.1f, 268.9f}, 5.5f, S::Wood, kDeck},
    {{59.4f, -2.5f, 306.1f}, 6.5f, S::Firm, kGround},
    {{74.5f, -3.6f, 342.5f}, 6.5f, S::Mud, kGround},
    {{83.7f, -3.0f, 375.9f}, 6.5f, S::Gravel, kGround},
    {{108.7f, -0.9f, 404.6f}, 6.5f, S::Mud, kGround},
    {{145.4f, 2.7f, 429.8f}, 6.5f, S::Gravel, kGround},
    {{179.3f, 5.7f, 445.6f}, 6.5f, S::WetRock, kGround},
    {{220.3f, 8.1f, 464.8f}, 6.5f, S::Firm, kGround},
    {{249.3f, 8.4f, 481.3f}, 6.5f, S::Mud, kGround},
    {{278.0f, 7.3f, 499.3f}, 6.5f, S::Gravel, kGround},
    {{314.6f, 4.4f, 522.6f}, 6.5f, S::Mud, kGround},
    {{337.4f, 1.4f, 549.6f}, 6.5f, S::Gravel, kGround},
    {{364.7f, -1.1f, 567.4f}, 5.5f, S::Wood, kDeck},
    {{405.3f, -3.3f, 586.4f}, 6.5f, S::Firm, kGround},
    {{429.6f, -3.5f, 604.7f}, 6.5f, S::Mud, kGround},
    {{454.9f, -2.5f, 625.2f}, 6.5f, S::Gravel, kGround},
    {{480.7f, -0.4f, 646.5f}, 6.5f, S::Mud, kGround},
    {{512.0f, 2.7f, 666.7f}, 6.5f, S::Gravel, kGround},
    {{544.2f, 5.8f, 687.4f}, 6.5f, S::WetRock, kGround},
    {{572.4f, 7.6f, 700.5f}, 6.5f, S::Firm, kGround},
    {{605.8f, 8.4f, 716.1f}, 6.5f, S::Mud, kGround},
    {{630.2f, 7.7f, 741.6f}, 6.5f, S::Gravel, kGround},
    {{661.4f, 4.9f, 774.7f}, 6.5f, S::Mud, kGround},
    {{691.3f, 2.1f, 788.6f}, 6.5f, S::Gravel, kGround},
    {{703.9f, 0.6f, 801.4f}, 8.0f, S::Concrete, kGround},
    {{725.0f, 0.6f, 822.7f}, 8.0f, S::Concrete, kGround},
};
// The zone pair at 1144.6 and 1156.6 is near the finish although it is listed fifth and sixth; the
// goal is at about 1172. The humps from 172 onward follow the other pieces, so the first of them
// is row 22 and its name ends in 22, and the rows above keep their numbers.
constexpr CoursePiece kPieces10[] = {
    piece(K::DragZone, 59.0f, 0.0f, {9.0f, 1.5f, 10.0f}),
    piece(K::MudoffZone, 71.0f, 0.0f, {9.0f, 1.5f, 3.0f}),
    piece(K::DragZone, 118.0f, 0.0f, {9.0f, 1.5f, 10.0f}),
    piece(K::MudoffZone, 130.0f, 0.0f, {9.0f, 1.5f, 3.0f}),
    piece(K::DragZone, 1144.6f, 0.0f, {9.0f, 1.5f, 10.0f}),
    piece(K::MudoffZone, 1156.6f, 0.0f, {9.0f, 1.5f, 3.0f}),
    barrier(212.4f, -2.5f, {0.5f, 1.2f, 5.0f}),
    piece(K::WaterZone, 283.2f, 0.0f, {9.0f, 1.2f, 8.0f}),
    hump(377.6f, 1.6f),
    barrier(472.0f, -4.5f),
    barrier(472.0f, 4.5f),
    piece(K::DragZone, 554.6f, 0.0f, {9.0f, 1.5f, 10.0f}),
    piece(K::MudoffZone, 566.6f, 0.0f, {9.0f, 1.5f, 3.0f}),
    barrier(649.0f, 2.5f, {0.5f, 1.2f, 5.0f}),
    piece(K::WaterZone, 743.4f, 0.0f, {9.0f, 1.2f, 8.0f}),
    piece(K::WaterZone, 826.0f, 0.0f, {9.0f, 1.2f, 8.0f}),
    piece(K::DragZone, 920.4f, 0.0f, {9.0f, 1.5f, 10.0f}),
    piece(K::MudoffZone, 932.4f, 0.0f, {9.0f, 1.5f, 3.0f}),
    barrier(1003.0f, -2.5f, {0.5f, 1.2f, 5.0f}),
    barrier(1038.4f, 2.5f, {0.5f, 1.2f, 5.0f}),
    piece(K::WaterZone, 1097.4f, 0.0f, {9.0f, 1.2f, 8.0f}),
    hump(172.0f, 1.2f),
    hump(330.0f, 1.2f),
    hump(425.0f, 1.2f),
    hump(610.0f, 1.2f),
    hump(700.0f, 1.2f),
    hump(870.0f, 1.2f),
    hump(965.0f, 1.2f),
    hump(1068.0f, 1.2f),
    goal(-8.0f),
};

// Shared by levels 1, 2, 3, 5, 6 and 9, so an edit here changes the planting on six courses. To
// alter one alone, give its row its own values.
constexpr Scatter kWoods{6.0f, 8.0f, 3.0f};
// Used by the two courses with hill terrain, 4 and 7.
constexpr Scatter kMeadow{3.0f, 10.0f, 2.0f};
// Used by levels 8 and 10, the two with the narrower 6.5 road.
constexpr Scatter kRocky{3.0f, 5.0f, 7.0f};
// Shared by levels 3 and 6. Level 10 is a valley too but spells out its own numbers, so it does
// not follow a change made here.
constexpr TerrainShape kValley{F::Valley, 9.0f, 1.5f};
constexpr TerrainShape kOpenBanks{F::Banks, 6.0f, 1.5f};

// The rows stand in level order, each joining a terrain shape, a route, its pieces and a scatter;
// a route and its pieces must come from the same level, since the distances fit that route alone.
// None uses the Sky form, so buildCourse gives all ten a ground, plants and a dressed edge.
constexpr CourseTable kCargoCourses{{
    {kOpenBanks, kRoute1, kPieces1, kWoods},
    {{F::Banks, 7.0f, 2.0f}, kRoute2, kPieces2, kWoods},
    {kValley, kRoute3, kPieces3, kWoods},
    {{F::Hills, 8.0f, 3.5f}, kRoute4, kPieces4, kMeadow},
    {{F::Ridge, 9.0f, 2.0f}, kRoute5, kPieces5, kWoods},
    {kValley, kRoute6, kPieces6, kWoods},
    {{F::Hills, 9.0f, 4.0f}, kRoute7, kPieces7, kMeadow},
    {{F::Ridge, 10.0f, 2.5f}, kRoute8, kPieces8, kRocky},
    {{F::Banks, 8.0f, 2.0f}, kRoute9, kPieces9, kWoods},
    {{F::Valley, 11.0f, 2.0f}, kRoute10, kPieces10, kRocky},
}};

}  // namespace

// Hands out a reference to a row of the constant table, so the caller neither owns nor frees it,
// and both modes read the same course.
const CourseRow& cargoCourse(int levelNo) { return rowOfLevel(kCargoCourses, levelNo); }

// Returns the first goal in table order. The cargo tables each hold one, in the last row, so for
// level 4 the loop passes eleven pieces and returns the twelfth. A second goal would be ignored
// here, and so by courseGoalPoint, but buildCourse would still build it, under the same name as
// the first.
const CoursePiece& goalOf(const CourseRow& row) {
    for (const CoursePiece& piece : row.pieces)
        if (piece.kind == PieceKind::Goal) return piece;
    // Stops a debug build on a row without a goal. With NDEBUG the check vanishes and the first
    // piece stands in, so courseGoalPoint would report that piece's spot; this needs a row with at
    // least one piece, as front() on an empty one is undefined.
    assert(false && "a course without a goal zone");
    return row.pieces.front();
}
