import QtQuick

// A screen's content column: centred, at most 500 wide, the full width of a narrower window.
Item {
    default property alias content: column.data

    Item {
        id: column

        width: Math.min(parent.width, 500)
        height: parent.height
        anchors.horizontalCenter: parent.horizontalCenter
    }
}
