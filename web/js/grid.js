// The channel grid: a 17 x 7 table (row 0 the headers, column 0 the channel numbers) whose cells
// show the core's texts, edited in place with the desktop editor's rules: the core decides what a
// click may edit, what a typed frequency becomes and what the cells then show.
const Rows = 17;
const Cols = 7;
const MaxFrequencyLength = 9;

export class ChannelGridView {
  // hooks: changed() after every edit, outOfRange() -> Promise after a frequency replaced by an edge,
  // copy(), paste(), clear() for the row commands.
  constructor(table, editor, hooks) {
    this.table = table;
    this.editor = editor;
    this.hooks = hooks;
    this.row = 1;
    this.col = 1;
    this.anchor = 0;
    this.selection = null; // { first, last } of selected channel rows
    this.open = null; // the cell editor: { element, row, col, start }
    this.build();
  }

  build() {
    const body = this.table.tBodies[0];
    body.replaceChildren();
    for (let r = 0; r < Rows; ++r) {
      const tr = document.createElement('tr');
      for (let c = 0; c < Cols; ++c) {
        const td = document.createElement('td');
        td.dataset.row = String(r);
        td.dataset.col = String(c);
        tr.append(td);
      }
      body.append(tr);
    }
    this.table.tabIndex = 0;
    this.table.addEventListener('mousedown', (event) => this.pressed(event));
    this.table.addEventListener('keydown', (event) => this.keyPressed(event));
  }

  cell(r, c) {
    return this.table.rows[r].cells[c];
  }

  text(r, c) {
    return this.cell(r, c).textContent;
  }

  // Shows the cells as the core gives them.
  show(cells) {
    for (let r = 0; r < Rows; ++r) {
      for (let c = 0; c < Cols; ++c) {
        const td = this.cell(r, c);
        if (this.open && this.open.row === r && this.open.col === c) continue;
        td.textContent = cells[r][c];
      }
    }
    this.markCurrent();
    this.markSelection();
  }

  refresh() {
    this.show(this.editor.cells());
  }

  markCurrent() {
    for (const td of this.table.querySelectorAll('td.current')) td.classList.remove('current');
    this.cell(this.row, this.col).classList.add('current');
  }

  markSelection() {
    for (let r = 1; r < Rows; ++r) {
      const on = this.selection && r >= this.selection.first && r <= this.selection.last;
      this.table.rows[r].classList.toggle('selected', Boolean(on));
    }
  }

  select(first, last) {
    this.selection = { first, last };
    this.markSelection();
  }

  // The selected rows, or the current channel.
  span() {
    return this.selection || { first: this.row, last: this.row };
  }

  moveTo(r, c) {
    this.row = Math.min(Math.max(r, 1), Rows - 1);
    this.col = Math.min(Math.max(c, 1), Cols - 1);
    this.markCurrent();
  }

  async pressed(event) {
    const td = event.target.closest('td');
    if (!td || event.button !== 0 || event.target.closest('input, select')) return;
    const r = Number(td.dataset.row);
    const c = Number(td.dataset.col);
    await this.commitOpen();
    if (r === 0) return;
    if (c === 0) {
      event.preventDefault();
      if (!event.shiftKey || this.anchor === 0) this.anchor = r;
      this.select(Math.min(this.anchor, r), Math.max(this.anchor, r));
      this.table.focus();
      return;
    }
    event.preventDefault();
    this.selection = null;
    this.markSelection();
    this.moveTo(r, c);
    this.steer();
    this.showEditor();
  }

  steer() {
    this.moveTo(this.row, this.editor.editableColumn(this.row, this.col));
  }

  async keyPressed(event) {
    if (event.target !== this.table) return;
    const key = event.key;
    const ctrl = event.ctrlKey || event.metaKey;
    if (ctrl && (key === 'c' || key === 'C')) {
      event.preventDefault();
      this.hooks.copy();
      return;
    }
    if (ctrl && (key === 'v' || key === 'V')) {
      event.preventDefault();
      this.hooks.paste();
      return;
    }
    if (key === 'Delete' && this.selection) {
      event.preventDefault();
      this.hooks.clear();
      return;
    }
    const moves = { ArrowUp: [-1, 0], ArrowDown: [1, 0], ArrowLeft: [0, -1], ArrowRight: [0, 1] };
    if (moves[key]) {
      event.preventDefault();
      this.moveTo(this.row + moves[key][0], this.col + moves[key][1]);
      return;
    }
    if (key === 'Enter') {
      event.preventDefault();
      this.steer();
      this.showEditor();
      return;
    }
    if (ctrl || event.altKey || key.length !== 1) return;
    event.preventDefault();
    const typed = key === ',' && event.location === KeyboardEvent.DOM_KEY_LOCATION_NUMPAD ? '.' : key;
    if (!/^[0-9.]$/.test(typed)) return;
    if (this.col === 2 && this.text(this.row, 1) === '') this.moveTo(this.row, 1);
    if (this.col === 1 || this.col === 2) this.showEditor(typed);
  }

  showEditor(typed) {
    const r = this.row;
    const c = this.col;
    const td = this.cell(r, c);
    const current = td.textContent;
    let element;
    if (c === 1 || c === 2) {
      element = document.createElement('input');
      element.id = 'txtChannel';
      element.maxLength = MaxFrequencyLength;
      element.inputMode = 'decimal';
      element.value = typed === undefined ? current : typed;
      element.addEventListener('beforeinput', (event) => {
        if (event.data && !/^[0-9.]+$/.test(event.data)) event.preventDefault();
      });
    } else if (c === 3 || c === 4) {
      if (current === '') return;
      element = document.createElement('input');
      element.id = 'CboChannel_0';
      element.setAttribute('list', 'ToneChoices');
      element.value = current;
    } else {
      element = document.createElement('select');
      element.id = 'CboChannel_1';
      const choices =
        c === 5
          ? [['high', this.hooks.text('PowerHigh')], ['low', this.hooks.text('PowerLow')]]
          : [['wide', this.hooks.text('Wide')], ['narrow', this.hooks.text('Narrow')]];
      for (const [value, label] of choices) {
        const option = document.createElement('option');
        option.value = value;
        option.textContent = label;
        option.selected = label === current;
        element.append(option);
      }
      element.addEventListener('change', () => this.commit(element));
    }
    this.open = { element, row: r, col: c, start: current };
    td.textContent = '';
    td.append(element);
    element.addEventListener('keydown', (event) => this.editorKey(event, element));
    element.addEventListener('blur', () => this.commit(element));
    element.focus();
    if (element.select && typed === undefined) element.select();
  }

  async editorKey(event, element) {
    if (event.key === 'Escape') {
      event.preventDefault();
      event.stopPropagation();
      const open = this.open;
      if (!open || open.element !== element) return;
      this.open = null;
      element.remove();
      this.cell(open.row, open.col).textContent = open.start;
      this.table.focus();
      return;
    }
    if (event.key !== 'Enter') return;
    event.preventDefault();
    const { row, col } = this.open;
    await this.commit(element);
    this.table.focus();
    if (col === 1 || col === 2) this.moveTo(row, col + 1);
    else if (col === 3) this.moveTo(row, this.text(row, 2) === '' ? 5 : 4);
    else if (col === 4 || col === 5) this.moveTo(row, col + 1);
    else if (col === 6 && row < Rows - 1) this.moveTo(row + 1, 1);
  }

  // Commits the open editor, if any, to its own cell.
  async commitOpen() {
    if (this.open) await this.commit(this.open.element);
  }

  async commit(element) {
    const open = this.open;
    if (!open || open.element !== element) return;
    this.open = null;
    const { row, col } = open;
    const value = element.value;
    element.remove();
    let outOfRange = false;
    if (col === 1 || col === 2) outOfRange = this.editor.commitFrequency(row, col, value);
    else if (col === 3 || col === 4) this.editor.commitTone(row, col, value);
    else if (col === 5) this.editor.setPower(row, value === 'high');
    else this.editor.setBandwidth(row, value === 'wide');
    this.refresh();
    this.hooks.changed();
    if (outOfRange) await this.hooks.outOfRange();
  }
}
