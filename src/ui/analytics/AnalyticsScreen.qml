import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillora

// The analytics menu; its state holder lives here and is lent to the users table, so a second visit shows the list
// loaded before while it reloads.
Page {
    id: screen

    Accessible.name: "Аналитика"

    readonly property AnalyticsBloc bloc: AnalyticsBloc {}

    background: Rectangle {
        color: Theme.surface
    }

    header: BackBar {
        title: "Аналитика"
    }

    ConstrainedScreenBody {
        anchors.fill: parent

        ScrollView {
            anchors.fill: parent
            contentWidth: availableWidth

            ColumnLayout {
                width: parent.width

                ItemDelegate {
                    id: allUsers

                    objectName: "allUsersCard"
                    Layout.fillWidth: true
                    Layout.margins: 12
                    text: "Все пользователи"
                    font.capitalization: Font.MixedCase
                    focusPolicy: Qt.StrongFocus
                    Accessible.name: text
                    Accessible.description: "Полный список пользователей"
                    onClicked: Navigator.push(Qt.createComponent(Qt.resolvedUrl("AllUsersScreen.qml")),
                                              { bloc: screen.bloc })

                    contentItem: RowLayout {
                        spacing: 16

                        Icon {
                            name: "groups"
                            color: Theme.primary
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2

                            Label {
                                text: allUsers.text
                                font: Theme.bodyLarge
                            }
                            Label {
                                text: "Полный список пользователей"
                                font: Theme.bodyMedium
                                color: Theme.onSurfaceVariant
                            }
                        }
                    }
                    background: Rectangle {
                        implicitHeight: 72
                        radius: 12
                        color: allUsers.down ? Theme.surfaceContainerHigh : Theme.surfaceContainerLow
                    }
                }
            }
        }
    }
}
