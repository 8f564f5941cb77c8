#pragma once
// The pixel sizes of the main window's parts, which depend on whether the desktop is wide (more
// than 1000 pixels; exactly 1000 is not wide).

#include <vector>

namespace zv {

struct FrameSizes {
    bool wide = false;
    int performerPane = 230;
    int songPane = 260;
    int selectionPane = 300;
    int textButton = 80;
    std::vector<int> performerColumns{212};
    std::vector<int> songColumns{190, 70, 40};
    std::vector<int> selectionColumns{140, 155};

    static FrameSizes ForDesktopWidth(int width) {
        FrameSizes s;
        if (width > 1000) {
            s.wide = true;
            s.performerPane = 300;
            s.songPane = 350;
            s.selectionPane = 340;
            s.textButton = 110;
            s.performerColumns = {284};
            s.songColumns = {270, 80, 50};
            s.selectionColumns = {167, 170};
        }
        return s;
    }
    // The list chooser is a little narrower than the performer pane below it.
    int ListChooserWidth() const { return performerPane - 5; }
};

} // namespace zv
