import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillora

// Every user in a table, newest log-in first, searched by e-mail; loads on opening and on the refresh button.
Page {
    id: screen

    Accessible.name: "Все пользователи"

    required property AnalyticsBloc bloc
    readonly property analyticsState state: bloc.state
    readonly property UserTableModel table: bloc.users

    // The query starts empty on each visit; a list loaded before shows while it reloads.
    Component.onCompleted: {
        table.query = "";
        bloc.loadAllUsers();
    }

    background: Rectangle {
        color: Theme.surface
    }

    header: BackBar {
        title: "Все пользователи"

        ToolButton {
            objectName: "refreshButton"
            text: "refresh"
            font.family: "Material Icons"
            font.pixelSize: 24
            font.capitalization: Font.MixedCase
            Accessible.name: "Обновить"
            ToolTip.text: "Обновить"
            ToolTip.visible: hovered
            onClicked: screen.bloc.loadAllUsers()
        }
    }

    ConstrainedScreenBody {
        anchors.fill: parent

        BusyIndicator {
            objectName: "usersLoading"
            visible: screen.state.view.showsProgress
            running: visible
            anchors.centerIn: parent
            Accessible.name: "Загрузка пользователей"
        }
        RetryWidget {
            objectName: "usersRetry"
            visible: screen.state.view.showsRetry
            anchors.centerIn: parent
            onClicked: screen.bloc.loadAllUsers()
        }
        ColumnLayout {
            visible: screen.state.view.showsContent
            anchors.fill: parent
            spacing: 0

            ProgressBar {
                objectName: "reloadProgress"
                Layout.fillWidth: true
                indeterminate: true
                visible: screen.state.isLoading
                Accessible.name: "Обновление"
            }
            TextField {
                id: search

                objectName: "searchField"
                Layout.fillWidth: true
                Layout.margins: 8
                placeholderText: "Поиск по email"
                leftPadding: 40
                rightPadding: 40
                Accessible.name: "Поиск по email"
                // The table shows a new search from its first row.
                onTextEdited: {
                    screen.table.query = text;
                    usersTable.positionViewAtBeginning();
                }

                Icon {
                    name: "search"
                    size: 20
                    color: Theme.onSurfaceVariant
                    anchors.left: parent.left
                    anchors.leftMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                }
                ToolButton {
                    objectName: "clearSearchButton"
                    visible: screen.table.query !== ""
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: "close"
                    font.family: "Material Icons"
                    font.pixelSize: 20
                    font.capitalization: Font.MixedCase
                    Accessible.name: "Очистить поиск"
                    onClicked: {
                        search.clear();
                        screen.table.query = "";
                        usersTable.positionViewAtBeginning();
                    }
                }
            }
            Rectangle {
                objectName: "tableHeader"
                Layout.fillWidth: true
                implicitHeight: headerRow.implicitHeight + 20
                visible: screen.table.count > 0
                color: Theme.surfaceContainerHighest

                RowLayout {
                    id: headerRow

                    anchors.fill: parent
                    anchors.leftMargin: 16
                    anchors.rightMargin: 48
                    spacing: 8

                    Label {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 4
                        text: "Email"
                        font.weight: Font.DemiBold
                    }
                    Label {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 2
                        text: "Последний вход"
                        font.weight: Font.DemiBold
                    }
                }
            }
            ListView {
                id: usersTable

                objectName: "usersTable"
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: screen.table.count > 0
                clip: true
                model: screen.table
                boundsBehavior: Flickable.StopAtBounds
                reuseItems: true
                ScrollBar.vertical: ScrollBar {
                    Accessible.name: "Прокрутка"
                }

                delegate: UserRow {
                    width: ListView.view.width
                    onToggled: screen.table.setExpanded(index, !expanded)
                    // The view only stops drawing a row it keeps for reuse; hidden, screen readers skip it too.
                    ListView.onPooled: visible = false
                    ListView.onReused: visible = true
                }
            }
            Label {
                objectName: "noUsers"
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: screen.table.count === 0
                text: "Пользователи не найдены"
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                Accessible.name: text
            }
        }
    }
}
