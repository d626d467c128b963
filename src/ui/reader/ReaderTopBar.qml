import QtQuick
import QtQuick.Controls
import Quillora

// The reader's collapsing top bar: 200 high over the story's picture, shrinking as the page scrolls to a pinned
// bar 56 high. The back arrow, the title, the text size buttons and, for a logged-in user, the coin balance.
Item {
    id: bar

    property string title
    property string image
    property bool showCoins
    property ReaderTextSize textSize
    // How far the page below has scrolled: the bar shrinks by as much, down to its collapsed height.
    property real scrolled
    readonly property real expandedHeight: 200
    readonly property real collapsedHeight: 56
    // 1 while fully expanded, 0 once collapsed.
    readonly property real expansion: (height - collapsedHeight) / (expandedHeight - collapsedHeight)
    readonly property real titleSize: ResponsiveFont.size(14, Window.width)

    height: Math.max(collapsedHeight, Math.min(expandedHeight, expandedHeight - scrolled))
    clip: true

    Rectangle {
        anchors.fill: parent
        color: Theme.readerPage
    }

    // Scaled to the bar's width, from the top; it moves up at half the scrolling speed and fades out over the
    // last stretch before the bar is collapsed.
    NetworkImage {
        id: picture

        objectName: "picture"
        address: bar.image
        width: bar.width
        height: implicitWidth > 0 ? width * implicitHeight / implicitWidth : 0
        y: -(bar.expandedHeight - bar.height) / 2
        fillMode: Image.Stretch
        opacity: Math.min(1, bar.expansion * (bar.expandedHeight - bar.collapsedHeight) / bar.collapsedHeight)
    }

    ToolButton {
        objectName: "backButton"
        x: 4
        y: (bar.collapsedHeight - height) / 2
        Accessible.name: "Назад"
        ToolTip.text: "Назад"
        ToolTip.visible: hovered
        contentItem: Icon {
            name: "arrow_back"
            color: "white"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        onClicked: Navigator.close(undefined)
    }

    // At the bottom of the expanded bar, drawn at twice its size, and centred in the collapsed one.
    Label {
        objectName: "title"
        readonly property real inset: Math.max(bar.collapsedHeight, trailing.width + 16)

        x: inset
        width: bar.width - 2 * inset
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        text: bar.title
        color: "white"
        font.bold: true
        font.pixelSize: bar.titleSize * (1 + bar.expansion)
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        maximumLineCount: 1
        // A soft dark rim keeps the white title readable over a bright picture.
        style: Text.Outline
        styleColor: Qt.rgba(0, 0, 0, 0.45)
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    component SizeButton: ToolButton {
        id: sizeButton

        property string iconName

        ToolTip.text: Accessible.name
        ToolTip.visible: hovered
        contentItem: Icon {
            name: sizeButton.iconName
            color: "white"
            opacity: sizeButton.enabled ? 1 : 0.38
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    Row {
        id: trailing

        anchors.right: parent.right
        anchors.rightMargin: 8
        y: (bar.collapsedHeight - height) / 2

        SizeButton {
            objectName: "shrinkTextButton"
            anchors.verticalCenter: parent.verticalCenter
            iconName: "text_decrease"
            enabled: bar.textSize?.canShrink ?? false
            Accessible.name: "Уменьшить текст"
            onClicked: bar.textSize.shrink()
        }
        SizeButton {
            objectName: "enlargeTextButton"
            anchors.verticalCenter: parent.verticalCenter
            iconName: "text_increase"
            enabled: bar.textSize?.canEnlarge ?? false
            Accessible.name: "Увеличить текст"
            onClicked: bar.textSize.enlarge()
        }
        Loader {
            id: coins

            objectName: "coins"
            active: bar.showCoins
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: CoinsWidget {}
        }
    }
}
