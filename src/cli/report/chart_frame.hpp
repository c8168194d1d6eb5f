// The drawing units every chart of the page shares, so that their plots line up.
#pragma once

namespace chart_frame {

// The drawing's own width; the page scales the whole to the width it has.
inline constexpr double width = 720.0;
inline constexpr double plot_left = 78.0;
inline constexpr double plot_right = width - 16.0;
inline constexpr double plot_top = 40.0;
inline constexpr double plot_bottom = 330.0;

}  // namespace chart_frame
