import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quillora

// One page of the carousel: the cover picture with the level badge, the read ribbon, the personal mark and
// the title band; administrators also get a delete button.
Item {
    id: page

    required property string title
    required property string image
    required property string levelName
    required property bool isRead
    required property bool isPrivate
    property bool isAdmin

    signal openRequested
    signal deleteRequested

    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.onPressAction: openRequested()

    RoundedClip {
        id: cover

        objectName: "coverClip"
        anchors.fill: parent
        anchors.margins: 8

        Rectangle {
            anchors.fill: parent
            color: Theme.blueGrey
        }
        NetworkImage {
            id: picture

            objectName: "coverPicture"
            anchors.fill: parent
            // Decoded at the height drawn, which stays fixed as the window's width changes (a new size would load
            // the picture again); a portrait cover then still fills the narrower page. Asked for once that size is
            // set: a page is made before it is laid out, and a picture asked for then would be decoded at its full
            // size first.
            address: sourceSize.height > 0 ? page.image : ""
            sourceSize.height: height
            opacity: status === Image.Ready ? 1 : 0

            Behavior on opacity {
                NumberAnimation { duration: 500 }
            }
        }
        Column {
            objectName: "pictureError"
            visible: picture.status === Image.Error
            anchors.centerIn: parent
            width: parent.width - 32
            spacing: 4

            Icon {
                name: "error"
                color: "white"
                anchors.horizontalCenter: parent.horizontalCenter
            }
            Label {
                width: parent.width
                text: "Не удалось загрузить изображение"
                color: "white"
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
            }
            Label {
                width: parent.width
                text: page.image
                color: "white"
                font.pixelSize: 11
                wrapMode: Text.WrapAnywhere
                horizontalAlignment: Text.AlignHCenter
            }
        }
        Rectangle {
            objectName: "levelBadge"
            anchors.top: parent.top
            anchors.right: parent.right
            width: 40
            height: 40
            color: "black"

            Label {
                anchors.centerIn: parent
                text: page.levelName
                color: "white"
                font.pixelSize: 14
                font.bold: true
            }
        }
        Rectangle {
            objectName: "readRibbon"
            visible: page.isRead
            x: -40
            y: 110
            width: 200
            height: 40
            transformOrigin: Item.TopLeft
            rotation: -45
            color: Theme.amber

            Label {
                anchors.centerIn: parent
                text: "ПРОЧИТАНО"
                color: "black"
                font.pixelSize: 14
                font.bold: true
            }
        }
        Icon {
            objectName: "personalMark"
            visible: page.isPrivate
            name: "person"
            color: Theme.amber
            x: 8
            y: 8
            Accessible.role: Accessible.Graphic
            Accessible.name: "Личная история"
            Accessible.ignored: false
        }
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 120
            color: Qt.rgba(0, 0, 0, 0.54)

            Label {
                objectName: "title"
                anchors.fill: parent
                anchors.margins: 12
                text: page.title
                color: "white"
                font.family: Theme.titleLarge.family
                font.pixelSize: Theme.titleLarge.pixelSize
                font.bold: true
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                fontSizeMode: Text.Fit
                minimumPixelSize: 12
            }
        }
        TapHandler {
            onTapped: page.openRequested()
        }
        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
        ToolButton {
            objectName: "deleteButton"
            visible: page.isAdmin
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 4
            text: "delete"
            font.family: "Material Icons"
            font.pixelSize: 24
            font.capitalization: Font.MixedCase
            Material.foreground: Theme.redAccent
            Accessible.name: "Удалить историю «" + page.title + "»"
            ToolTip.visible: hovered
            ToolTip.text: "Удалить историю"
            onClicked: Navigator.ask("Удалить историю?", "Удалить историю " + page.title + "?", "Удалить",
                                     "Отменить", true, yes => {
                                         if (yes)
                                             page.deleteRequested();
                                     })
        }
    }
}
