#pragma once
// The lists at the foot of the first pages (achievement rows and the unit or small-unit
// table) go on over continuation pages whose background draws their headings this many
// grid pixels higher than the first page does; their rows go on from their first-page
// places raised by as much.
namespace veltra {

inline constexpr double FootContinuationRisePx = 2046.0;

}  // namespace veltra
