#pragma once
// The four swipe directions and none, shared by the swipe recognizer and its users.

enum class EDirection { Up = 0, Down = 1, Right = 2, Left = 3, None = 4 };
