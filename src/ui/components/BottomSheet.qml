import QtQuick
import QtQuick.Controls
import Quillora

// A modal sheet that slides up from the bottom edge, with rounded top corners; a tap outside closes it.
Popup {
    id: sheet

    property Component content
    property var contentProperties: ({})
    property bool transparent
    // How far the user has dragged the sheet down.
    property real dragOffset: 0

    parent: Overlay.overlay
    width: Math.min(parent ? parent.width : 0, 640)
    x: parent ? (parent.width - width) / 2 : 0
    y: (parent ? parent.height - height : 0) + dragOffset
    height: Math.min(implicitContentHeight, parent ? parent.height * 0.9 : implicitContentHeight)
    modal: true
    Overlay.modal: Rectangle {
        color: Theme.dim
    }
    dim: true
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    enter: Transition {
        NumberAnimation { property: "y"; from: sheet.parent ? sheet.parent.height : 0; duration: 200; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "y"; to: sheet.parent ? sheet.parent.height : 0; duration: 150 }
    }

    background: Rectangle {
        visible: !sheet.transparent
        color: Theme.surfaceContainerLow
        radius: 16
        // Square off the bottom corners.
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 16
            color: parent.color
        }
    }

    // Dragged down by more than a quarter of its height, the sheet closes; otherwise it settles back.
    DragHandler {
        id: drag

        target: null
        xAxis.enabled: false
        onTranslationChanged: sheet.dragOffset = Math.max(0, translation.y)
        onActiveChanged: {
            if (active)
                return;
            if (sheet.dragOffset > sheet.height / 4)
                sheet.close();
            else
                settle.start();
        }
    }
    NumberAnimation {
        id: settle

        target: sheet
        property: "dragOffset"
        to: 0
        duration: 150
        easing.type: Easing.OutCubic
    }

    contentItem: Loader {
        sourceComponent: sheet.content
        onLoaded: {
            for (const name in sheet.contentProperties)
                item[name] = sheet.contentProperties[name];
            if (item.closeRequested)
                item.closeRequested.connect(sheet.close);
        }
    }
}
