import QtQuick
import Quillora

// Shows its content; a long press (or copy()) copies `text` to the clipboard and tells so. A tap does nothing.
Item {
    id: copy

    property string text

    default property alias content: holder.data

    function copy() {
        Clipboard.setText(text);
        if (visible)
            Navigator.showNotice("Скопировано");
    }

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder

        anchors.fill: parent
    }

    TapHandler {
        onLongPressed: copy.copy()
    }
}
