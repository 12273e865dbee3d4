// The pictures each program loads, with the size it loads them at, and whether they carry words
// (then the Russian picture differs from the English one; otherwise both are the same).
// One table for every check of the generated pictures.
#pragma once

// One row per picture a program loads. The same file name can name different pictures in different
// programs, so a row is only identified by its program and file together: top.bmp is 700 x 80
// under Qorin1 but 600 x 80 under Qorin3, and 2.bmp is 150 x 100 under Qorin1 but 180 x 100 under
// Qorin2.
struct PictureSize {
    // The program that loads the picture. The table keeps each program's rows together, and within
    // one program no file name appears twice.
    const char* program;
    // The bare file name with its .bmp extension and no folder. A check has to join it to the
    // program's own picture folder and language variant itself.
    const char* file;
    // The size in pixels the program loads the picture at, as width by height. Button strips such
    // as s.bmp are 150 x 50, while the scroll pictures vary (scr.bmp 143 x 50, scr0.bmp 143 x 80,
    // scr1.bmp 347 x 50), so no size can be assumed from the name alone.
    int width, height;
    // False for the pictures without words, such as +.bmp, -.bmp, the 40 x 40 letters and Pi.bmp,
    // whose Russian and English copies are expected to match.
    bool words;
};

// Declared inline constexpr, so every file that includes the header shares one definition, and a
// check can loop over it or take std::size of it at compile time.
inline constexpr PictureSize kPictureSizes[] = {
    {"Qorin1", "1.bmp", 150, 100, true},    {"Qorin1", "2.bmp", 150, 100, true},   {"Qorin1", "3.bmp", 150, 100, true},
    {"Qorin1", "s.bmp", 150, 50, true},     {"Qorin1", "p.bmp", 150, 50, true},    {"Qorin1", "e.bmp", 150, 50, true},
    {"Qorin1", "+.bmp", 50, 50, false},     {"Qorin1", "-.bmp", 50, 50, false},    {"Qorin1", "scr.bmp", 143, 50, true},
    {"Qorin1", "pto.bmp", 250, 40, true},   {"Qorin1", "top.bmp", 700, 80, true},

    {"Qorin2", "X.bmp", 40, 40, false},     {"Qorin2", "Y.bmp", 40, 40, false},    {"Qorin2", "k2.bmp", 40, 40, false},
    {"Qorin2", "2.bmp", 180, 100, true},    {"Qorin2", "3.bmp", 180, 100, true},   {"Qorin2", "4.bmp", 180, 100, true},
    {"Qorin2", "ex.bmp", 150, 50, true},    {"Qorin2", "s.bmp", 150, 50, true},    {"Qorin2", "p.bmp", 150, 50, true},
    {"Qorin2", "top2.bmp", 600, 80, true},  {"Qorin2", "top3.bmp", 600, 80, true}, {"Qorin2", "top4.bmp", 600, 80, true},

    {"Qorin3", "E.bmp", 40, 40, false},     {"Qorin3", "H.bmp", 40, 40, false},    {"Qorin3", "k.bmp", 40, 40, false},
    {"Qorin3", "S_.bmp", 40, 40, false},    {"Qorin3", "s.bmp", 150, 50, true},    {"Qorin3", "p.bmp", 150, 50, true},
    {"Qorin3", "ex.bmp", 150, 50, true},    {"Qorin3", "+.bmp", 50, 50, false},    {"Qorin3", "-.bmp", 50, 50, false},
    {"Qorin3", "scr.bmp", 143, 50, true},   {"Qorin3", "pto.bmp", 250, 40, true},  {"Qorin3", "top.bmp", 600, 80, true},
    {"Qorin3", "form.bmp", 150, 50, false}, {"Qorin3", "k_v.bmp", 80, 40, false},

    {"Qorin4", "s.bmp", 150, 50, true},     {"Qorin4", "p.bmp", 150, 50, true},    {"Qorin4", "ex.bmp", 150, 50, true},
    {"Qorin4", "+.bmp", 50, 50, false},     {"Qorin4", "-.bmp", 50, 50, false},    {"Qorin4", "scr.bmp", 143, 50, true},
    {"Qorin4", "rst.bmp", 150, 50, true},   {"Qorin4", "scr2.bmp", 143, 50, true}, {"Qorin4", "scr1.bmp", 143, 50, true},
    {"Qorin4", "scr0.bmp", 143, 80, true},  {"Qorin4", "X.bmp", 40, 40, false},    {"Qorin4", "Y.bmp", 40, 40, false},
    {"Qorin4", "Z.bmp", 40, 40, false},     {"Qorin4", "top.bmp", 600, 80, true},  {"Qorin4", "Pi.bmp", 30, 30, false},
    {"Qorin4", "Pi2.bmp", 30, 30, false},

    {"Qorin5", "E.bmp", 40, 40, false},     {"Qorin5", "H.bmp", 40, 40, false},    {"Qorin5", "k.bmp", 40, 40, false},
    {"Qorin5", "S_.bmp", 40, 40, false},    {"Qorin5", "W.bmp", 40, 40, false},    {"Qorin5", "s.bmp", 150, 50, true},
    {"Qorin5", "p.bmp", 150, 50, true},     {"Qorin5", "ex.bmp", 150, 50, true},   {"Qorin5", "+.bmp", 50, 50, false},
    {"Qorin5", "-.bmp", 50, 50, false},     {"Qorin5", "scr.bmp", 143, 50, true},  {"Qorin5", "pto.bmp", 250, 40, true},
    {"Qorin5", "top.bmp", 600, 80, true},   {"Qorin5", "top1.bmp", 400, 35, true}, {"Qorin5", "top2.bmp", 400, 35, true},
    {"Qorin5", "top3.bmp", 400, 35, true},

    {"Qorin6", "11.bmp", 200, 50, true},    {"Qorin6", "1.bmp", 200, 50, true},    {"Qorin6", "2.bmp", 200, 50, true},
    {"Qorin6", "22.bmp", 200, 50, true},    {"Qorin6", "s.bmp", 150, 50, true},    {"Qorin6", "p.bmp", 150, 50, true},
    {"Qorin6", "e.bmp", 150, 50, true},     {"Qorin6", "+.bmp", 50, 50, false},    {"Qorin6", "-.bmp", 50, 50, false},
    {"Qorin6", "scr.bmp", 143, 50, true},   {"Qorin6", "scr1.bmp", 347, 50, true}, {"Qorin6", "top1.bmp", 600, 80, true},
    {"Qorin6", "top2.bmp", 600, 80, true},  {"Qorin6", "sred.bmp", 200, 50, true}, {"Qorin6", "vak.bmp", 200, 50, true},
};
