#ifndef TYPEDCHOICE_H
#define TYPEDCHOICE_H

class QComboBox;

// An editable box's text as the item a command sends. The box may show a
// text the operator typed without Enter while its chosen item is another:
// before that item's number goes out, or into the wall table, the box is
// made to show the item that is sent.
class TypedChoice
{
public:
    // A typed text that names an item exactly (case included, as
    // QComboBox::findText) chooses that item; any other text gives way to
    // the chosen item's name. Adds no item. Returns the index of the item
    // the box then shows, -1 for a box with none chosen.
    static int settle(QComboBox *box);
};

#endif // TYPEDCHOICE_H
