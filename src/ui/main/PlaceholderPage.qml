import QtQuick
import QtQuick.Controls
import Quillora

// The main area once the session has started, until the stories screen takes its place.
Rectangle {
    color: Theme.surface

    CoinsWidget {
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 16
    }

    Column {
        anchors.centerIn: parent
        spacing: 16

        TintedImage {
            asset: "logo"
            width: 160
            height: 160
            anchors.horizontalCenter: parent.horizontalCenter
        }
        Label {
            text: "Quillora"
            font: Theme.headlineMedium
            color: Theme.onSurface
            anchors.horizontalCenter: parent.horizontalCenter
        }
    }
}
