// The two web sites the setup window opens: the dealer's and the vehicle maker's.
#pragma once

namespace calyx {

inline constexpr char DealerSiteAddress[] = "http://www.durnex.example/";
inline constexpr char MakerSiteAddress[] = "http://www.corvane.example/";

}  // namespace calyx
