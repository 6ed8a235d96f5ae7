#pragma once

// Windows has neither of the window's fonts: the program carries DejaVu Sans and a subset of
// AR PL UMing CN (every character of GB 2312 and of its own texts) and adds them to the
// application's fonts, once, before the first font is asked for.
void AddCarriedFonts();
