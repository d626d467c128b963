import QtQuick
import QtQuick.Controls
import Quillora

// The balance badge; a tap opens the top-up. Each new badge asks for a fresh balance.
AbstractButton {
    id: badge

    readonly property var coins: CoinsBloc.state

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    horizontalPadding: 8
    verticalPadding: 4
    focusPolicy: Qt.StrongFocus
    Accessible.name: "Монеты: " + Session.coins + (coins.isFailed ? ", промо код не принят" : "")
    Component.onCompleted: CoinsBloc.updateCoins()
    onClicked: Navigator.showCoinsDialog()

    background: Rectangle {
        color: "black"
        radius: 8
    }
    contentItem: Row {
        spacing: 4

        Icon {
            objectName: "failedCodeIcon"
            visible: badge.coins.isFailed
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

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
}
