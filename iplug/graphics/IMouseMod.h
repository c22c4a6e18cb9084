#pragma once

// The mouse buttons and modifier keys of a mouse event: left and right button, Shift, Ctrl, Alt.
struct IMouseMod {
    bool L = false;
    bool R = false;
    bool S = false;
    bool C = false;
    bool A = false;
};
