import QtQuick
import QtQuick.Controls
import Quillora

// The balance badge; a tap opens the top-up. Each new badge asks for a fresh balance.
Rectangle {
    id: badge

    readonly property var coins: CoinsBloc.state

    color: "black"
    radius: 8
    implicitWidth: row.implicitWidth + 16
    implicitHeight: row.implicitHeight + 8
    Accessible.role: Accessible.Button
    Accessible.name: "Монеты: " + Session.coins + (coins.lastCodeFailed ? ", промо код не принят" : "")
    Accessible.onPressAction: Navigator.showCoinsDialog()
    Component.onCompleted: CoinsBloc.updateCoins()

    Row {
        id: row

        anchors.centerIn: parent
        spacing: 4

        Icon {
            objectName: "failedCodeIcon"
            visible: badge.coins.lastCodeFailed
            name: "error_outline"
            size: 20
            color: Theme.red
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            objectName: "balance"
            text: Session.coins
            font.pixelSize: 16
            font.bold: true
            color: Session.coins >= 10 ? "white" : Theme.red
            anchors.verticalCenter: parent.verticalCenter
        }
        TintedImage {
            asset: "coin"
            tint: Theme.amber
            width: 25
            height: 25
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    TapHandler {
        onTapped: Navigator.showCoinsDialog()
    }
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
}
