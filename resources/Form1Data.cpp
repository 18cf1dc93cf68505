/*
 * Holds the stored properties of the main window and its components: places, colours, fonts,
 * captions, hints and starting values. One function fills a single TForm1Data record, taking its
 * fonts from three small helpers, and Form1Data() builds that record once and lends it out
 * read-only. Nothing is created or drawn here; a caller reads the values and applies them. Fields
 * not named in an initialiser keep the defaults given in the header.
 */
#include "Form1Data.h"

namespace {

// The window's own font, which every component without one of its own uses.
TFont WindowFont() {
    // Bold is left out, so it keeps TFont's own default. StatusFont() differs from this font in
    // colour alone.
    return {.Name = "MS Sans Serif", .Height = -11, .Color = clWindowText};
}

// The bold, Cyrillic accent font of captions and numbers.
TFont AccentFont(int height, TColor color) {
    // Callers pass -11 for labels, check boxes, the group box and the interval field, and -12 for
    // the two buttons.
    return {.Name = "Comic Sans MS", .Height = height, .Bold = true, .Color = color};
}

// The status bar writes in the system's status font, in the button-text
// colour.
TFont StatusFont() {
    return {.Name = "MS Sans Serif", .Height = -11, .Color = clBtnText};
}

// Several figures depend on each other. The status bar's top 293 plus its height 19 gives the
// client height 312, and the timer's 300 equals the interval field's starting value. Slot bevels
// step by 82 from 5 to 579, so the last one ends at 579 + 79 = 658, inside the width 665, and each
// image starts 5 to the right of its bevel. Change one figure and its partners must follow.
TForm1Data MakeForm1Data() {
    // Designated initialisers must follow the order in which the header declares the members, so a
    // field moved there has to move here too. TabOrder is independent of that order: it runs from
    // 0 to 6 over the whole window.
    return {
        .Form1 = {.Caption = "Кадролёт. Версия 1.0",
                  .ClientWidth = 665,
                  .ClientHeight = 312,
                  .Color = clGray,
                  .Font = WindowFont()},
        .StatusBar1 = {.Bounds = {0, 293, 665, 19},
                       .Color = clSilver,
                       .Font = StatusFont(),
                       .Panels = {{
                           {210, TAlignment::taLeftJustify, " Разработчик: команда Кадролёт"},
                           {150, TAlignment::taCenter, "mailto: kadrolet@example.org"},
                           {170, TAlignment::taCenter, "https://kadrolet.example.org"},
                           {50, TAlignment::taCenter, "Апрель 2003г"},
                       }},
                       .TabOrder = 0},
        .Panel1 = {.Bounds = {0, 0, 665, 129},
                   .BevelInner = TBevelCut::bvLowered,
                   .BevelOuter = TBevelCut::bvRaised,
                   .Color = clGray,
                   .TabOrder = 1},
        .OpenIm = {.Filter = "*.bmp|*.bmp"},
        .PanelFon = {.Bounds = {582, 150, 79, 105},
                     .Color = clSilver,
                     .Visible = false,
                     .TabOrder = 6},
        .Im_Fon = {.Bounds = {4, 4, 70, 70}, .Hint = {}},
        .Slot = {.BevelTop = 22,
                 .BevelWidth = 79,
                 .BevelHeight = 81,
                 .BevelStyle = TBevelCut::bvLowered,
                 .ImageTop = 28,
                 .ImageWidth = 70,
                 .ImageHeight = 70,
                 .ImageCenter = true,
                 .ImageCursor = TCursor::crDrag,
                 .ImageHint = {"Щелкни, что бы загрузить картинку", true},
                 .LabelTop = 6,
                 .LabelWidth = 35,
                 .LabelHeight = 16,
                 .LabelAlignment = TAlignment::taCenter,
                 .LabelFont = AccentFont(-11, clNavy),
                 .CheckBoxTop = 104,
                 .CheckBoxWidth = 41,
                 .CheckBoxHeight = 17,
                 .CheckBoxCaption = "вкл",
                 .CheckBoxFont = AccentFont(-11, clNavy)},
        // Bevel, image, label and check box lefts; whether ticked at start.
        .Slots = {{
            {5, 10, 28, 26, true},
            {87, 92, 110, 108, true},
            {169, 174, 192, 190, true},
            {251, 256, 274, 272, true},
            {333, 338, 356, 354, false},
            {415, 420, 438, 438, false},
            {497, 502, 520, 520, false},
            {579, 584, 600, 600, false},
        }},
        .GroupBox1 = {.Bounds = {240, 162, 185, 99},
                      .Caption = " Просмотр анимации ",
                      .Font = AccentFont(-11, clWindowText),
                      .TabOrder = 3},
        .Anime = {.Bounds = {58, 20, 70, 70},
                  .Center = true,
                  .Hint = {"Здесь Ваша картинка оживает :-)", true}},
        .BStart = {.Bounds = {247, 266, 75, 23},
                   .Caption = "Старт",
                   .Font = AccentFont(-12, clWindowText),
                   .Cursor = TCursor::crHandPoint,
                   .Hint = {"Нажми, что бы запустить анимацию!", true},
                   .TabOrder = 4},
        .Tim_Interval = {.Enabled = false, .Interval = 300},
        .BStop = {.Bounds = {345, 266, 75, 23},
                  .Caption = "Стоп",
                  .Font = AccentFont(-12, clWindowText),
                  .Cursor = TCursor::crHandPoint,
                  .Hint = {"Нажми, что бы остановить анимацию!", true},
                  .TabOrder = 5},
        .Interval = {.Bounds = {301, 132, 63, 26},
                     .Color = clSilver,
                     .Font = AccentFont(-11, clWindowText),
                     .MinValue = 5,
                     .MaxValue = 2000,
                     .Increment = 5,
                     .Value = 300,
                     .Hint = {"Интервал: 1000 = 1секунде", true},
                     .TabOrder = 2},
        .AnimeSave = {.Caption = "Сохранить анимацию…", .ShortCut = TShortCut::scSave},
        // GIF first: every viewer plays it.
        .SaveAnim = {.Filter = "Анимация GIF|*.gif|Анимация WebP|*.webp", .FilterIndex = 1},
    };
}

} // namespace

const TForm1Data& Form1Data() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. A local static is initialised once even when threads arrive together.
    static const TForm1Data data = MakeForm1Data();
    return data;
}
