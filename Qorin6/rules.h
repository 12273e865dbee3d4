// Qorin6's arithmetic that needs no window: the index slider's value under the pointer and the
// text of the refractive index beside it. Plain functions on plain values, shared with the tests.
#pragma once

// The index slider's value (n - 1) for the thumb's centre d pixels right of its origin, 800/7
// pixels per unit: twentieths, from 0 to 1.
inline double IndexExcessAtThumb(int d)
{
    double v = d * 10.0 / 16;
    v = v / 500;
    v = v * 7;
    double indexExcess = static_cast<int>(v * 20) / 20.0;
    if (indexExcess < 0)
        indexExcess = 0;
    if (indexExcess > 1)
        indexExcess = 1;
    return indexExcess;
}

// "1.00" to "2.00" for value 0..1 in steps of 0.05, with a terminating zero: the units digit is 1
// or 2, then tenths and hundredths, each truncated.
inline void IndexReadoutText(double value, wchar_t* text)
{
    const int d = static_cast<int>(value * 10);
    text[0] = static_cast<wchar_t>(L'0' + 1 + d / 10);
    text[1] = L'.';
    text[2] = static_cast<wchar_t>(L'0' + d % 10);
    text[3] = static_cast<wchar_t>(L'0' + static_cast<int>(value * 100) % 10);
    text[4] = 0;
}
