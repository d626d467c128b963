import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillora

// One user of the table: e-mail and last log-in; opened, the sign-up, coins, platform and coin acquisitions.
Item {
    id: row

    required property int index
    required property string email
    required property string lastTimeLogged
    required property string signedIn
    required property string coins
    required property string platform
    required property var acquisitions
    required property bool expanded

    signal toggled

    objectName: "userRow"
    implicitHeight: column.implicitHeight + 1

    ColumnLayout {
        id: column

        width: parent.width
        spacing: 0

        ItemDelegate {
            id: line

            objectName: "userLine"
            Layout.fillWidth: true
            text: row.email
            font.capitalization: Font.MixedCase
            focusPolicy: Qt.StrongFocus
            Accessible.name: row.email
            // Qt Quick exposes no expanded state: an open row reads as a pressed toggle.
            Accessible.checkable: true
            Accessible.checked: row.expanded
            Accessible.description: row.lastTimeLogged
            onClicked: row.toggled()

            contentItem: RowLayout {
                spacing: 8

                Label {
                    objectName: "userEmail"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 4
                    text: row.email
                    wrapMode: Text.WrapAnywhere
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                Label {
                    objectName: "userLastLogged"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 2
                    text: row.lastTimeLogged
                    wrapMode: Text.WrapAnywhere
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                Icon {
                    name: row.expanded ? "expand_less" : "expand_more"
                    color: Theme.onSurfaceVariant
                }
            }
        }
        // Made only while the row is open: a closed row, as most are, costs the view a few items only.
        Loader {
            objectName: "userDetails"
            active: row.expanded
            visible: active
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.bottomMargin: 12

            sourceComponent: Component {
                ColumnLayout {
                    spacing: 0

                    WrapRow {
                        objectName: "userFacts"
                        Layout.fillWidth: true
                        Layout.bottomMargin: 12
                        spacing: 16
                        lineSpacing: 8

                        Label {
                            objectName: "signedIn"
                            text: "Создан: " + row.signedIn
                        }
                        Label {
                            objectName: "coins"
                            text: "Всего монет: " + row.coins
                        }
                        Label {
                            objectName: "platform"
                            text: "Платформы: " + row.platform
                        }
                    }
                    Label {
                        objectName: "noAcquisitions"
                        visible: row.acquisitions.length === 0
                        text: "Нет данных о промо-кодах"
                    }
                    Label {
                        objectName: "acquisitionsHeading"
                        visible: row.acquisitions.length > 0
                        Layout.bottomMargin: 8
                        text: "Промо-коды"
                        font.weight: Font.DemiBold
                    }
                    Repeater {
                        model: row.acquisitions

                        delegate: Rectangle {
                            id: acquisition

                            required property var modelData

                            objectName: "acquisition"
                            Layout.fillWidth: true
                            Layout.bottomMargin: 8
                            implicitHeight: details.implicitHeight + 20
                            radius: 8
                            color: "transparent"
                            border.color: Theme.outlineVariant

                            WrapRow {
                                id: details

                                x: 10
                                y: 10
                                width: parent.width - 20
                                spacing: 16
                                lineSpacing: 8

                                Label {
                                    text: "Дата: " + acquisition.modelData.date
                                }
                                Label {
                                    text: "Монет: " + acquisition.modelData.coins
                                }
                                Label {
                                    objectName: "promoCode"
                                    text: "Промо-код: " + acquisition.modelData.promoCode
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.outlineVariant
    }
}
