// The back stack of the secondary content screens and the one on-screen
// back button. The main screen's setLayer reports every switch here before
// it makes it; the back button returns to the screen left behind.
#pragma once

#include <vector>

namespace engine {
class Node;
}

class ZUVOBackLayerControl {
public:
    static ZUVOBackLayerControl& getInstance();
    // A fresh stack (tests).
    static void resetInstance();

    // Pushes the old id when the new one is back-capable (once per id);
    // any other move empties the stack. Nothing while a back move runs.
    void setEnterIndex(int newId, int oldId);
    // The back button's action: after 0.01 s switches to the last id left,
    // or shows "ID8198" when there is none.
    void backLayer();
    // The id's back fact in the screen registry.
    static bool checkIsNeedBack(int id);

    const std::vector<int>& indexStack() const { return _indexStack; }
    bool isBack() const { return _isBack; }

private:
    std::vector<int> _indexStack;
    bool _isBack = false;
};

// Removes the back button and, for a back-capable layer, puts a new one on
// the parent's top right corner.
void ZUVOBUttonBack(engine::Node* parent, int id);
