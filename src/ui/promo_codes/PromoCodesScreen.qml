import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillora

// Promo codes: one is created for a number of coins; the list shows every code, each copied by a long press or
// handed on through the share sheet.
Page {
    id: screen

    Accessible.name: "Промо коды"

    readonly property PromoCodesBloc bloc: PromoCodesBloc {}
    readonly property promoCodesState state: bloc.state

    // The input is emptied when the request is sent, not when it succeeds.
    function submit() {
        if (bloc.submit(coinsInput.text))
            coinsInput.text = "";
    }

    Component.onCompleted: bloc.loadPromoCodes()

    background: Rectangle {
        color: Theme.surface
    }

    header: BackBar {
        title: "Промо коды"
    }

    Component {
        id: shareSheet

        ShareSheet {}
    }

    ConstrainedScreenBody {
        anchors.fill: parent

        BusyIndicator {
            objectName: "codesLoading"
            visible: screen.state.view.showsProgress
            running: visible
            anchors.centerIn: parent
            Accessible.name: "Загрузка промо кодов"
        }
        RetryWidget {
            objectName: "codesRetry"
            visible: screen.state.view.showsRetry
            anchors.centerIn: parent
            onClicked: screen.bloc.loadPromoCodes()
        }
        ColumnLayout {
            objectName: "codesContent"
            visible: screen.state.view.showsContent
            anchors.fill: parent
            anchors.margins: 12
            spacing: 16

            Card {
                Layout.fillWidth: true
                title: "Создать промокод"

                OutlinedTextField {
                    id: coinsInput

                    objectName: "coinsInput"
                    Layout.fillWidth: true
                    label: "Количество монет"
                    leadingIcon: "monetization_on"
                    inputMethodHints: Qt.ImhDigitsOnly
                    validator: DigitsOnlyValidator {}
                    onAccepted: {
                        if (!screen.state.isGenerating)
                            screen.submit();
                    }
                }
                BusyButton {
                    objectName: "generateCodeButton"
                    Layout.fillWidth: true
                    iconName: "auto_awesome"
                    label: "Сгенерировать"
                    busyLabel: "Генерация..."
                    busy: screen.state.isGenerating
                    enabled: !busy && screen.bloc.canSubmit(coinsInput.text)
                    onClicked: screen.submit()
                }
            }
            Label {
                objectName: "noCodes"
                visible: screen.state.view.showsEmpty
                Layout.fillWidth: true
                Layout.fillHeight: true
                text: "Промо коды не найдены"
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                Accessible.name: text
            }
            ListView {
                objectName: "codesList"
                visible: screen.state.codeCount > 0
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 8
                clip: true
                model: screen.bloc.promoCodes
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {
                    Accessible.name: "Прокрутка"
                }

                delegate: PromoCodeCard {
                    width: ListView.view.width
                    onShareRequested: Navigator.openSheet(shareSheet, { text: promoCode, copyLabel: "Копировать" })
                }
            }
        }
    }
}
