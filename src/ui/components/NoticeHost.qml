import QtQuick
import QtQuick.Controls
import Quillora

// The notice bar's own layer: a popup stacked above every sheet and dialog, which takes no focus and leaves
// the rest of the window to the user.
Popup {
    id: host

    function show(text, actionText, onAction) {
        bar.show(text, actionText, onAction);
        open();
    }

    parent: Overlay.overlay
    z: 1000
    modal: false
    dim: false
    focus: false
    closePolicy: Popup.NoAutoClose
    padding: 0
    width: parent ? Math.min(parent.width - 32, 600) : 0
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height - 16 : 0
    background: null
    onClosed: bar.dismiss()

    NoticeBar {
        id: bar

        objectName: "noticeBar"
        width: parent.width
        onShownChanged: {
            if (!shown)
                host.close();
        }
    }
}
