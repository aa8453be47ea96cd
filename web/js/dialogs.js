// Message boxes and the page's dialogs, as promises of the button pressed.

// Shows text with the given buttons ([{ label, value }]); resolves with the value of the button
// pressed, or the last button's value when the box is closed with Escape.
export function messageBox(title, text, buttons) {
  const dialog = document.getElementById('MsgBox');
  document.getElementById('MsgBoxTitle').textContent = title;
  document.getElementById('MsgBoxText').textContent = text;
  const row = document.getElementById('MsgBoxButtons');
  row.replaceChildren();
  delete dialog.dataset.answered;
  return new Promise((resolve) => {
    const finish = (value) => {
      dialog.removeEventListener('cancel', onCancel);
      dialog.close();
      resolve(value);
    };
    const onCancel = (event) => {
      event.preventDefault();
      finish(buttons[buttons.length - 1].value);
    };
    dialog.addEventListener('cancel', onCancel);
    buttons.forEach((button, index) => {
      const element = document.createElement('button');
      element.type = 'button';
      element.textContent = button.label;
      element.dataset.value = String(button.value);
      element.id = `MsgBoxButton_${index}`;
      element.addEventListener('click', () => finish(button.value));
      row.append(element);
    });
    if (dialog.open) dialog.close();
    dialog.showModal();
    row.firstChild.focus();
  });
}

// Opens a dialog of the page; resolves with the data-object name of the button that closed it
// ("cmdOK", "cmdCancel", "cmdClose"), or "cmdCancel" for Escape. onButton(name) may return false
// to keep the dialog open.
export function runDialog(id, onButton = () => true) {
  const dialog = document.getElementById(id);
  return new Promise((resolve) => {
    const buttons = [...dialog.querySelectorAll('button[data-object]')];
    const handlers = [];
    const finish = (name) => {
      buttons.forEach((button, index) => button.removeEventListener('click', handlers[index]));
      dialog.removeEventListener('cancel', onCancel);
      dialog.close();
      resolve(name);
    };
    const onCancel = (event) => {
      event.preventDefault();
      finish('cmdCancel');
    };
    buttons.forEach((button, index) => {
      handlers[index] = async () => {
        if ((await onButton(button.dataset.object)) !== false) finish(button.dataset.object);
      };
      button.addEventListener('click', handlers[index]);
    });
    dialog.addEventListener('cancel', onCancel);
    dialog.showModal();
  });
}
