// System metrics of the two looks: the old look (3.10) and the new look (3.95), chosen by the
// version setting at each call. Screen sizes are the screen surface's; an unknown index is 0.
#pragma once

namespace win {

int GetSystemMetrics(int index);

} // namespace win
