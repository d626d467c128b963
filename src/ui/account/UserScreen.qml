import QtQuick
import Quillora

// The account page: a state holder of its own, asked for the reading statistics as soon as the page opens.
UserScreenView {
    bloc: UserScreenBloc {}

    Component.onCompleted: bloc.loadReadingInfo()
}
