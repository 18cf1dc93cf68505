#pragma once

#include "TControl.h"
#include "TEvents.h"
#include "platform/graphics/TPicture.h"

class QRect;
class ImageWidget;

// Shows a picture at its own size: at the top-left corner, or centred and
// clipped with Center on. Where the picture does not reach, the parent's
// colour shows through.
class TImage : public TGraphicControl {
public:
    TImage(TComponent* owner, TWinControl* parent);

    // The control repaints whenever its picture changes; the picture's
    // OnChange belongs to the control.
    TPicture& Picture() { return picture_; }

    // The canvas of the picture's bitmap. While the picture is empty, asking
    // for it first makes a white bitmap of the control's size the picture.
    TCanvas& Canvas();

    void SetCenter(bool center);

    // Fired for a press of the left, right or middle button; the sender is
    // this image.
    TMouseEvent OnMouseDown;

    // Files dragged from another program (a file manager's text/uri-list)
    // may be dropped on the image while OnDragDrop is set, unless OnDragOver
    // refuses them; a drag that brings no file list is never accepted. The
    // files are copied, never moved. OnDragDrop runs once the drop is over
    // and the drag source has its answer, on the event loop's next pass.
    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;

private:
    friend class ImageWidget;
    void Paint(ImageWidget& widget);
    void MousePressed(TMouseButton button, TShiftState shift, int x, int y);
    bool DragOver(const DraggedFiles& files, int x, int y);
    void Dropped(const DraggedFiles& files, int x, int y);
    QRect PictureRect();
    void UpdateOpacity();

    TPicture picture_;
    bool center_ = false;
    // While on, a picture change is painted on the next pass of the event
    // loop instead of at once.
    bool deferPaint_ = false;
};
