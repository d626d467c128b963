import QtQuick
import Quillora

// Shows its content; a long press copies `text` to the clipboard and tells so. A tap does nothing.
Item {
    id: copy

    property string text

    default property alias content: holder.data

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder

        anchors.fill: parent
    }

    TapHandler {
        onLongPressed: {
            Clipboard.setText(copy.text);
            if (copy.visible)
                Navigator.showNotice("Скопировано");
        }
    }
}
