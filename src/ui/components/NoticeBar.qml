import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quillora

// The one notice strip at the bottom of the window: timed, or persistent with one action.
Rectangle {
    id: bar

    property string actionText
    property var onAction: null
    property alias text: message.text
    // Whether the notice is up; its host shows it above everything else.
    property bool shown

    function show(text, actionText, onAction) {
        message.text = text;
        bar.actionText = actionText;
        bar.onAction = onAction;
        shown = true;
        if (actionText === "")
            hideTimer.restart();
        else
            hideTimer.stop();
    }

    function dismiss() {
        hideTimer.stop();
        shown = false;
    }

    color: Theme.inverseSurface
    radius: 4
    implicitHeight: Math.max(48, row.implicitHeight + 16)
    Accessible.role: Accessible.AlertMessage
    Accessible.name: message.text

    Timer {
        id: hideTimer

        interval: 4000
        onTriggered: bar.shown = false
    }

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 8
        spacing: 8

        Label {
            id: message

            Layout.fillWidth: true
            color: Theme.inverseOnSurface
            wrapMode: Text.Wrap
            font: Theme.bodyMedium
        }
        Button {
            objectName: "noticeAction"
            visible: bar.actionText !== ""
            text: bar.actionText
            Accessible.name: text
            flat: true
            Material.foreground: Theme.inversePrimary
            onClicked: {
                const action = bar.onAction;
                bar.dismiss();
                if (action)
                    action();
            }
        }
        ToolButton {
            visible: bar.actionText !== ""
            text: "close"
            font.family: "Material Icons"
            font.pixelSize: 20
            font.capitalization: Font.MixedCase
            Material.foreground: Theme.inverseOnSurface
            Accessible.name: "Закрыть"
            ToolTip.text: "Закрыть"
            ToolTip.visible: hovered
            onClicked: bar.dismiss()
        }
    }
}
