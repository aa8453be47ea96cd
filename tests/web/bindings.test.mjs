// The module's bindings under node: the core's cases where they cross into JavaScript, and a read,
// a write and a safe write against the demo radio through the page's own transfer code.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const site = process.env.R526_WEB_SITE || path.join(root, 'build/web');
const require = createRequire(import.meta.url);
const R526 = require(path.join(site, 'r526.js'));
const { TransferRun, Outcome, JobOutcome } = await import(path.join(site, 'js/transfer.js'));
const { DemoPort } = await import(path.join(site, 'js/demo-port.js'));

const M = await R526();
const demoFile = readFileSync(path.join(root, 'scripts/demo-radio.dat'));

function editorWith(file = demoFile, chinese = false) {
  const editor = new M.Editor();
  editor.setChinese(chinese);
  assert.equal(editor.open('demo-radio.dat', file), true);
  return editor;
}

test('a typed frequency is kept as the channel editor keeps it', () => {
  const cases = [
    ['Empty', '', '', false],
    ['UpperEdge', '470', '470.00000', false],
    ['AboveBand', '470.001', '469.99500', true],
    ['BelowBand', '399.9999', '400.00000', true],
    ['NotANumber', 'x', '400.00000', true],
    ['OnThe6k25Raster', '462.5625', '462.56250', false],
    ['SnappedTo6k25', '462.5631', '462.56250', false],
    ['SnappedTo5k', '440.0031', '440.00500', false],
  ];
  for (const [name, typed, shown, outOfRange] of cases) {
    const editor = new M.Editor();
    assert.equal(editor.commitFrequency(1, 1, typed), outOfRange, name);
    const row = editor.cells()[1];
    assert.equal(row[1], shown, name);
    // A blank channel given a receive frequency transmits on it, without tones, High, Wide.
    assert.deepEqual(row.slice(2), shown ? [shown, 'None', 'None', 'High', 'Wide'] : ['', '', '', '', ''], name);
    assert.equal(editor.freeArea(), shown ? 240 : 256, name);
    editor.delete();
  }
});

test('a tone typed or chosen shows as the radio will use it', () => {
  const cases = [
    ['67', '67.0'],
    ['67.0', '67.0'],
    ['D023N', 'D023N'],
    ['D754I', 'D754I'],
    ['abc', 'None'],
    ['None', 'None'],
  ];
  for (const [typed, shown] of cases) {
    const editor = new M.Editor();
    editor.commitFrequency(1, 1, '440');
    editor.commitTone(1, 3, typed);
    editor.commitTone(1, 4, typed);
    assert.deepEqual(editor.cells()[1].slice(3, 5), [shown, shown], typed);
    editor.delete();
  }
});

test('the steering of a click: a blank channel takes a receive frequency, an encode tone needs a transmit one', () => {
  const editor = new M.Editor();
  assert.equal(editor.editableColumn(1, 4), 1);
  editor.commitFrequency(1, 1, '440');
  assert.equal(editor.editableColumn(1, 4), 4);
  editor.commitFrequency(1, 2, '');
  assert.deepEqual(editor.cells()[1].slice(2, 5), ['', 'None', '']);
  assert.equal(editor.editableColumn(1, 4), 2);
  editor.delete();
});

test('a data file opens, saves byte for byte and reopens to the same grid in both languages', () => {
  for (const chinese of [false, true]) {
    const editor = editorWith(demoFile, chinese);
    const saved = editor.fileBytes();
    const again = editorWith(saved, chinese);
    assert.deepEqual(again.cells(), editor.cells());
    assert.deepEqual(Buffer.from(again.fileBytes()), Buffer.from(saved));
    assert.equal(editor.modified(), false);
    editor.setPower(1, false);
    assert.equal(editor.modified(), true);
    editor.delete();
    again.delete();
  }
});

test('what is no data file is refused and the image stays as it was', () => {
  for (const bytes of [new Uint8Array(0), new Uint8Array(1040).fill(0x41), demoFile.subarray(0, 100)]) {
    const editor = editorWith();
    const before = editor.cells();
    assert.equal(editor.open('bad.dat', bytes), false);
    assert.deepEqual(editor.cells(), before);
    assert.match(editor.title(), /demo-radio\.dat/);
    editor.delete();
  }
});

test('texts come from the core in both languages', () => {
  const cases = [
    ['MenuOpen', '&Open', '打开(&O)'],
    ['IncorrectFileType', 'Incorrect File Type.', '文件类型不正确。'],
    ['FrequencyOutOfRange', 'Frequency is out of range.', '频率超出范围。'],
    ['CheckConnection', 'Check Connection. Retry or Cancel?', '检测连接。重试或取消？'],
    ['WrittenAndVerified', 'Written and verified.', '写入并校验成功。'],
  ];
  const english = M.pageTexts(false);
  const chinese = M.pageTexts(true);
  for (const [name, en, zh] of cases) {
    assert.equal(english[name], en, name);
    assert.equal(chinese[name], zh, name);
  }
  assert.deepEqual(Object.keys(english).sort(), Object.keys(chinese).sort());
  for (const [name, text] of Object.entries(english)) assert.notEqual(text, '', name);
});

test('channel lists go out and come back as the same channels; a list with problems changes nothing', () => {
  const editor = editorWith();
  const csv = editor.allChannelsCsv();
  const fresh = new M.Editor();
  const list = fresh.readChannelList(csv);
  assert.equal(list.ok, true);
  fresh.importChannelList(csv);
  assert.deepEqual(fresh.cells().slice(1), editor.cells().slice(1));

  for (const chinese of [false, true]) {
    const target = editorWith(demoFile, chinese);
    const before = target.cells();
    const bad = target.readChannelList('Location,Frequency\n1,999.0\n');
    assert.equal(bad.ok, false);
    assert.equal(bad.problems.length, 1);
    target.importChannelList('Location,Frequency\n1,999.0\n');
    assert.deepEqual(target.cells(), before);
    target.delete();
  }
  editor.delete();
  fresh.delete();
});

test('copied rows paste at another channel keeping their spacing', () => {
  const editor = editorWith();
  const rows = editor.channelsCsv(2, 3);
  const list = editor.readChannelList(rows);
  assert.deepEqual([list.count, list.first, list.last], [2, 2, 3]);
  editor.pasteChannelList(rows, 14);
  const cells = editor.cells();
  assert.deepEqual(cells[14].slice(1), cells[2].slice(1));
  assert.deepEqual(cells[15].slice(1), cells[3].slice(1));
  assert.deepEqual(editor.programmedIn(14, 16).slice(0, 2), [14, 15]);
  editor.delete();
});

test('the band dialog corrects crossed or outlying edges and a band change clears the data', () => {
  const cases = [
    [136, 174, 136, 174],
    [30, 174, 50, 174],
    [400, 600, 400, 500],
    [470, 400, 470, 500],
    [30, 20, 50, 500],
  ];
  for (const [low, high, wantLow, wantHigh] of cases) assert.deepEqual(M.correctedBand(low, high), [wantLow, wantHigh]);
  const editor = editorWith();
  assert.equal(editor.accessCodeAccepted('1234567'), false);
  editor.changeBand(136, 174);
  assert.deepEqual(editor.band(), [136, 174]);
  assert.equal(editor.freeArea(), 256);
  assert.match(editor.title(), /136 - 174 MHz/);
  editor.delete();
});

test('the optional features and the oscillator read and write their stored values', () => {
  const editor = new M.Editor();
  assert.deepEqual([editor.squelchLevel(), editor.timeOutTimerSteps(), editor.voiceAnnounce(), editor.oscillator()], [2, 3, 1, 1]);
  editor.setSquelchLevel(5);
  editor.setTimeOutTimerSteps(0);
  editor.setVoiceAnnounce(2);
  editor.setOscillator(0);
  assert.deepEqual(editor.reportValues(), ['5', 'Off', 'English', '12.8M']);
  editor.delete();
});

// A line over the demo radio whose memory the test can look at afterwards.
function quietUi(answers = []) {
  return {
    percents: [],
    progress(percent) {
      this.percents.push(percent);
    },
    log() {},
    ask: async () => answers.shift() ?? false,
  };
}

test('a read, a write and a safe write against the demo radio', async () => {
  const radioFile = editorWith().fileBytes();
  const line = new DemoPort(M, radioFile);

  const reader = new M.Editor();
  const readUi = quietUi();
  const read = await new TransferRun(M, { kind: 'read', editor: reader, line, ui: readUi }).start();
  assert.equal(read.outcome, Outcome.Completed);
  assert.deepEqual(reader.cells(), editorWith().cells());
  assert.equal(readUi.percents.at(-1), 100);

  reader.commitFrequency(16, 1, '445.5');
  const write = await new TransferRun(M, { kind: 'write', editor: reader, line, ui: quietUi() }).start();
  assert.equal(write.outcome, Outcome.Completed);
  assert.deepEqual(editorWith(line.memoryFile()).cells()[16], reader.cells()[16]);

  // The backups go to the module's own file system, which under node stays in memory.
  M.FS.mkdirTree('/backups');
  reader.setBandwidth(16, false);
  const phases = [];
  const ui = { ...quietUi(), phase: (phase) => phases.push(phase) };
  const report = await new TransferRun(M, { kind: 'safe', editor: reader, line, ui, storeBackup: async () => '' }).start();
  assert.equal(report.outcome, JobOutcome.WrittenAndVerified);
  assert.deepEqual(phases, [0, 1, 2, 1, 3]);
  assert.deepEqual(editorWith(line.memoryFile()).cells()[16], reader.cells()[16]);
  const backups = M.listBackups('/backups');
  assert.equal(backups.length, 1);
  assert.equal(backups[0].path, report.backupPath);
  const restored = new M.Editor();
  assert.equal(restored.openBackup(report.backupPath), true);
  assert.equal(restored.cells()[16][6], 'Wide');
  // A backup that is gone: nothing opens, and reading it says why.
  assert.equal(restored.openBackup('/backups/gone.dat'), false);
  assert.throws(() => M.readFileBytes('/backups/gone.dat'), /gone\.dat/);
  restored.delete();
  reader.delete();
});

test('a radio that does not answer asks Retry or Cancel and leaves the image as it was', async () => {
  const silent = { isOpen: false, lastError: '', onData() {}, onLost() {}, async open() { this.isOpen = true; }, write() {}, async close() { this.isOpen = false; } };
  const editor = editorWith();
  const before = editor.cells();
  const ui = quietUi([false]);
  let asked = '';
  ui.ask = async (failure) => {
    asked = failure;
    return false;
  };
  const result = await new TransferRun(M, { kind: 'read', editor, line: silent, ui }).start();
  assert.equal(result.outcome, Outcome.Cancelled);
  assert.match(asked.failure, /no reply/);
  assert.equal(asked.portFailed, false);
  assert.deepEqual(editor.cells(), before);
  editor.delete();
});
