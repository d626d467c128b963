import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillora

// The top-up sheet: the promo-code field, the banner about a rejected code and the feature prices.
Item {
    id: screen

    Accessible.role: Accessible.Dialog
    Accessible.name: "Промо код"

    readonly property var coins: CoinsBloc.state

    signal closeRequested

    function apply() {
        if (CoinsBloc.applyCode(field.text))
            closeRequested();
    }

    implicitWidth: 480
    implicitHeight: column.implicitHeight + 24

    ColumnLayout {
        id: column

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 24
        spacing: 0

        DragHandle {
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 16
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: input.implicitHeight + 16
            radius: 12
            color: "transparent"
            border.width: 1
            border.color: screen.coins.isFailed ? Theme.error : Theme.outlineVariant

            RowLayout {
                id: input

                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 4
                spacing: 8

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0

                    Label {
                        text: "Код"
                        font: Theme.bodySmall
                        color: Theme.onSurfaceVariant
                    }
                    TextField {
                        id: field

                        objectName: "codeField"
                        Layout.fillWidth: true
                        placeholderText: "Введите промо код"
                        background: null
                        focus: true
                        inputMethodHints: Qt.ImhUppercaseOnly | Qt.ImhNoPredictiveText
                        Accessible.name: "Код"
                        onTextEdited: {
                            text = UpperCaseNoSpaceFormatter.format(text);
                            cursorPosition = text.length;
                        }
                        onAccepted: screen.apply()
                    }
                }
                FilledButton {
                    objectName: "applyButton"
                    text: "Применить"
                    Accessible.name: text
                    onClicked: screen.apply()
                }
            }
        }

        Rectangle {
            objectName: "failedCodeBanner"
            visible: screen.coins.isFailed
            Layout.fillWidth: true
            Layout.topMargin: 12
            implicitHeight: banner.implicitHeight + 24
            radius: 10
            color: Theme.errorContainer

            RowLayout {
                id: banner

                anchors.fill: parent
                anchors.margins: 12
                spacing: 12

                Icon {
                    name: "info"
                    size: 20
                    color: Theme.onErrorContainer
                }
                Label {
                    Layout.fillWidth: true
                    text: "Предыдущий промо код был неверным"
                    font: Theme.bodyMedium
                    color: Theme.onErrorContainer
                    wrapMode: Text.Wrap
                    Accessible.name: text
                }
            }
        }

        ColumnLayout {
            objectName: "featureCosts"
            visible: Session.featureCosts.length > 0
            Layout.fillWidth: true
            Layout.topMargin: 28
            spacing: 12

            Label {
                text: "Стоимость функций"
                font.pixelSize: Theme.titleSmall.pixelSize
                font.weight: 600
                color: Theme.onSurfaceVariant
                Accessible.name: text
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: costs.implicitHeight + 16
                radius: 12
                color: "transparent"
                border.width: 1
                border.color: Theme.faintOutline

                Column {
                    id: costs

                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.topMargin: 8

                    Repeater {
                        model: Session.featureCosts

                        delegate: Column {
                            id: entry

                            required property var modelData
                            required property int index

                            width: costs.width

                            Rectangle {
                                visible: entry.index > 0
                                width: parent.width
                                height: 1
                                color: Theme.faintOutline
                            }
                            RowLayout {
                                width: parent.width
                                height: 44

                                Label {
                                    Layout.fillWidth: true
                                    Layout.leftMargin: 16
                                    text: entry.modelData.caption
                                    font: Theme.bodyMedium
                                    elide: Text.ElideRight
                                    Accessible.name: text + ": " + entry.modelData.cost
                                }
                                Label {
                                    text: entry.modelData.cost
                                    font.pixelSize: Theme.titleSmall.pixelSize
                                    font.weight: 600
                                    color: Theme.primary
                                }
                                TintedImage {
                                    Layout.rightMargin: 16
                                    asset: "coin"
                                    tint: Theme.primary
                                    width: 18
                                    height: 18
                                    Layout.preferredWidth: 18
                                    Layout.preferredHeight: 18
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
