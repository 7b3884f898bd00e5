#pragma once
// The motion of a floating tip.
enum class TweenType : int { ToScale = 0, ToUp = 1, ToJump = 2, ToTarget = 3 };
