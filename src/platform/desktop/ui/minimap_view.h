#pragma once

struct ImDrawList;

namespace kerbside {

class MinimapContent;
class UiLayout;

// The corner map: the city from above around the car, turned so the car points up unless the
// player keeps north up, roads faintly, each active map marker as a dot in its colour (pinned to
// the edge when it lies beyond it), the goal as a ring with a flag over them, the car as an arrow.
class MinimapView {
public:
    static void Draw(ImDrawList& list, const UiLayout& layout, const MinimapContent& content);
};

}  // namespace kerbside
