#pragma once

// How a line of text sits in its box.
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
