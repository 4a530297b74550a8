#pragma once

struct ImDrawList;

namespace kerbside {

class MinimapContent;
class UiLayout;

// The corner map: the city from above around the car, roads faintly, each active map marker as a
// dot in its colour (pinned to the edge when it lies beyond it), the car as an arrow.
class MinimapView {
public:
    static void Draw(ImDrawList& list, const UiLayout& layout, const MinimapContent& content);
};

}  // namespace kerbside
