import QtQuick
import Quillora

// Shows its content only while the service has the feature switched on; otherwise takes no space.
Item {
    property int feature

    default property alias content: holder.data

    visible: { CoinsBloc.state; return FeatureGate.isEnabled(feature); }
    implicitWidth: visible ? holder.childrenRect.width : 0
    implicitHeight: visible ? holder.childrenRect.height : 0

    Item {
        id: holder

        anchors.fill: parent
    }
}
