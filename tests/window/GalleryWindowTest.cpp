// The gallery viewer in a real X window under Xvfb: the widget gallery
// layout opens, a screenshot of the expected size is written, and a Chinese
// caption shows that a font was really used.
#include "Canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

namespace {

struct Shot {
    SDL_Surface* s = nullptr;
    ~Shot() { SDL_FreeSurface(s); }
    Uint32 at(int x, int y) const { return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x]; }
    // Distinct colours and the brightest channel sum in a pixel rectangle.
    int distinct(int x0, int y0, int x1, int y1, int* brightest = nullptr) const
    {
        std::set<Uint32> seen;
        int best = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                Uint8 r, g, b;
                SDL_GetRGB(at(x, y), s->format, &r, &g, &b);
                seen.insert(at(x, y));
                best = std::max(best, r + g + b);
            }
        if (brightest)
            *brightest = best;
        return static_cast<int>(seen.size());
    }
};

TEST(GalleryWindow, OpensTheGalleryAndSavesAScreenshotWithChineseText)
{
    ASSERT_EQ(std::system("command -v Xvfb > /dev/null"), 0) << "Xvfb is missing (scripts/deps.sh installs it)";
    const std::string path = window_test::tempFolder() + "gallery.png";
    const std::string command = std::string(XVFB_SH) + " -s '-screen 0 800x1200x24' timeout 60 " + GALLERY_VIEW +
                                " --software --size 320x568 --caption '英雄画廊' --screenshot " + path +
                                " --after 0.5 > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    Shot shot{IMG_Load(path.c_str())};
    ASSERT_TRUE(shot.s) << IMG_GetError();
    EXPECT_EQ(shot.s->w, 320);
    EXPECT_EQ(shot.s->h, 568);
    EXPECT_GT(shot.distinct(0, 0, shot.s->w, shot.s->h), 20) << "the screen is blank";
    // The caption sits on a black band 32 pixels high across the top.
    int brightest = 0;
    EXPECT_GT(shot.distinct(0, 0, shot.s->w, 32, &brightest), 8) << "no glyphs in the caption band";
    EXPECT_GT(brightest, 600);
    EXPECT_EQ(shot.distinct(0, 0, 40, 32), 1) << "the band's edge should be plain black";
}

} // namespace
