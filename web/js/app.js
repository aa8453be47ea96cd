// The page: the desktop program's windows laid out for a browser over the core's WebAssembly module.
import { BackupFolder, BackupShelf } from './backups.js';
import { DemoPort } from './demo-port.js';
import { messageBox, runDialog } from './dialogs.js';
import { canChooseSaveFile, chooseSaveFile, download, pickFile, writeHandle } from './files.js';
import { ChannelGridView } from './grid.js';
import { drawReport } from './report.js';
import { SerialLine } from './serial-port.js';
import { JobOutcome, Outcome, Phase, RadioState, TransferRun } from './transfer.js';

const $ = (id) => document.getElementById(id);
const ModelName = 'R-526';
const LanguageKey = 'r526.language';
const BackupKey = 'r526.backupBeforeWrite';
const VerifyKey = 'r526.verifyAfterWrite';

const params = new URLSearchParams(location.search);
const demo = params.has('demo');

const M = await window.R526();
const editor = new M.Editor();
const backups = new BackupShelf(M);
let texts = {};
let fileHandle = null;
let demoLine = null;
let serialPort = null;
let transfer = null;

// ---- Texts and language -------------------------------------------------------------------------

// A menu text without its access key: "&Open" is "Open", "打开(&O)" is "打开".
function plain(text) {
  return text.replace(/\(&.\)/, '').replace(/&(.)/g, '$1');
}

function text(name, ...args) {
  return args.reduce((result, arg, index) => result.replaceAll(`{${index + 1}}`, String(arg)), texts[name] ?? '');
}

function chosenLanguage() {
  const asked = params.get('lang');
  if (asked === 'en' || asked === 'zh') return asked;
  const stored = localStorage.getItem(LanguageKey);
  if (stored === 'en' || stored === 'zh') return stored;
  return navigator.language && navigator.language.startsWith('zh') ? 'zh' : 'en';
}

function applyLanguage(language) {
  const chinese = language === 'zh';
  texts = M.pageTexts(chinese);
  editor.setChinese(chinese);
  document.documentElement.lang = chinese ? 'zh-CN' : 'en';
  for (const element of document.querySelectorAll('[data-text]')) element.textContent = plain(text(element.dataset.text));
  $('SerialNotice').textContent = text('NoWebSerial');
  $('MSBarPanel_4').textContent = text('Privacy');
  fillOptionLists();
  fillToneChoices();
  grid.refresh();
  showState();
}

// ---- The image on the page ----------------------------------------------------------------------

const grid = new ChannelGridView($('ChannelGrid'), editor, {
  changed: () => showState(),
  outOfRange: () => tell(ModelName, text('FrequencyOutOfRange')),
  copy: () => copyChannels(),
  paste: () => pasteChannels(),
  clear: () => clearChannels(),
  text: (name) => text(name),
});

function showState() {
  const title = editor.title();
  $('MainTitle').textContent = title;
  document.title = title;
  $('LabBlankChannel').textContent = String(editor.freeArea());
  $('Cboset_0').value = String(editor.squelchLevel());
  $('Cboset_1').value = String(editor.timeOutTimerSteps());
  $('Cboset_3').value = String(editor.voiceAnnounce());
  $('MSBarPanel_3').textContent = demo ? text('PortDemo') : serialPort ? text('PortSerial', new SerialLine(serialPort).label) : '';
  if (!$('FrmPreview').hidden) drawReport(M, editor, $('Picture3'));
}

// After the image was replaced or normalised (open, read, paste, import).
function showImage() {
  grid.show(editor.refresh());
  showState();
}

function fillOptionLists() {
  const fill = (select, labels) => {
    select.replaceChildren(
      ...labels.map((label, index) => {
        const option = document.createElement('option');
        option.value = String(index);
        option.textContent = label;
        return option;
      })
    );
  };
  fill($('Cboset_0'), Array.from({ length: 10 }, (_, level) => String(level)));
  fill($('Cboset_1'), [plain(text('Off')), ...Array.from({ length: 9 }, (_, step) => String((step + 1) * 60))]);
  fill($('Cboset_3'), [text('Off'), text('Chinese'), text('English')]);
}

function fillToneChoices() {
  $('ToneChoices').replaceChildren(
    ...editor.toneList().map((tone) => {
      const option = document.createElement('option');
      option.value = tone;
      return option;
    })
  );
}

$('Cboset_0').addEventListener('change', (event) => {
  editor.setSquelchLevel(Number(event.target.value));
  showState();
});
$('Cboset_1').addEventListener('change', (event) => {
  editor.setTimeOutTimerSteps(Number(event.target.value));
  showState();
});
$('Cboset_3').addEventListener('change', (event) => {
  editor.setVoiceAnnounce(Number(event.target.value));
  showState();
});

// ---- Message boxes --------------------------------------------------------------------------------

function tell(title, message) {
  return messageBox(title, message, [{ label: plain(text('OkButton')), value: true }]);
}

function ask(title, message) {
  return messageBox(title, message, [
    { label: text('Yes'), value: true },
    { label: text('No'), value: false },
  ]);
}

function confirmClear(title) {
  return messageBox(title, text('AllDataCleared'), [
    { label: plain(text('OkButton')), value: true },
    { label: plain(text('CancelButton')), value: false },
  ]);
}

function withLines(heading, lines) {
  return lines.length ? `${heading}\n\n${lines.join('\n')}` : heading;
}

// "1-3, 5" for the channels 1, 2, 3 and 5.
function numbersText(numbers) {
  const sorted = [...new Set(numbers)].sort((a, b) => a - b);
  const runs = [];
  for (let i = 0; i < sorted.length; ) {
    let end = i;
    while (end + 1 < sorted.length && sorted[end + 1] === sorted[end] + 1) ++end;
    runs.push(end === i ? String(sorted[i]) : `${sorted[i]}-${sorted[end]}`);
    i = end + 1;
  }
  return runs.join(', ');
}

// ---- Menus ------------------------------------------------------------------------------------

for (const menu of document.querySelectorAll('.menu')) {
  menu.querySelector('.menu-title').addEventListener('click', (event) => {
    event.stopPropagation();
    const wasOpen = menu.classList.contains('open');
    for (const other of document.querySelectorAll('.menu.open')) other.classList.remove('open');
    menu.classList.toggle('open', !wasOpen);
  });
}
document.addEventListener('click', () => {
  for (const menu of document.querySelectorAll('.menu.open')) menu.classList.remove('open');
});

function command(id, action) {
  $(id).addEventListener('click', async () => {
    for (const menu of document.querySelectorAll('.menu.open')) menu.classList.remove('open');
    try {
      await grid.commitOpen();
      await action();
    } catch (error) {
      await tell('Error', error && error.message ? error.message : String(error));
    }
  });
}

// ---- Files ------------------------------------------------------------------------------------

// Unsaved changes are saved, given up or keep the command from going on, as the user says.
async function changesSettled() {
  if (!editor.modified()) return true;
  const answer = await messageBox(ModelName, text('SaveModifiedFile'), [
    { label: text('Yes'), value: 'yes' },
    { label: text('No'), value: 'no' },
    { label: plain(text('CancelButton')), value: 'cancel' },
  ]);
  if (answer === 'cancel') return false;
  return answer === 'no' || (await saveFile(false));
}

function currentName() {
  const match = /\[FileName: (.*)\]$/.exec(editor.title());
  return match ? match[1] : 'Untitled';
}

async function openFile() {
  if (!(await changesSettled())) return;
  const file = await pickFile($('MnuFileOpenInput'));
  if (!file) return;
  const bytes = new Uint8Array(await file.arrayBuffer());
  if (!editor.open(file.name, bytes)) {
    await tell('Error', text('IncorrectFileType'));
    return;
  }
  fileHandle = null;
  showImage();
}

// Save, or Save As when asked or when the image has no file yet. True when it was saved.
async function saveFile(saveAs) {
  const name = currentName();
  const untitled = name === 'Untitled';
  const bytes = editor.fileBytes();
  if (canChooseSaveFile()) {
    if (saveAs || untitled || !fileHandle) {
      const handle = await chooseSaveFile(untitled ? 'Untitled.dat' : name, 'R-526 data file', '.dat', 'application/octet-stream');
      if (!handle) return false;
      fileHandle = handle;
    }
    await writeHandle(fileHandle, bytes);
    editor.saved(fileHandle.name);
  } else {
    const target = untitled ? 'Untitled.dat' : name;
    download(target, bytes, 'application/octet-stream');
    editor.saved(target);
  }
  showState();
  return true;
}

async function newFile() {
  if (!(await confirmClear('Alert!'))) return;
  editor.newImage();
  showImage();
}

async function importChannels() {
  const file = await pickFile($('MnuFileImportChannelsInput'));
  if (!file) return;
  const csv = await file.text();
  const list = editor.readChannelList(csv);
  if (list.problems.length) {
    await messageBox(ModelName, withLines(text('ImportRefused', file.name), list.problems), [{ label: plain(text('OkButton')), value: true }]);
    return;
  }
  if (editor.modified() && !(await ask(ModelName, text('ImportReplaceAsk', list.count, file.name)))) return;
  editor.importChannelList(csv);
  showImage();
  const done = text('ImportDone', list.count, file.name);
  await tell(ModelName, list.notes.length ? `${done}\n\n${withLines(text('NotesHeading'), list.notes)}` : done);
}

async function exportChannels() {
  const csv = editor.allChannelsCsv();
  const name = currentName().replace(/\.dat$/i, '') + '.csv';
  if (canChooseSaveFile()) {
    const handle = await chooseSaveFile(name, 'CSV', '.csv', 'text/csv');
    if (handle) await writeHandle(handle, csv);
  } else {
    download(name, csv, 'text/csv');
  }
}

command('MnuFileNew', newFile);
command('MnuFileOpen', openFile);
command('MnuFileSave', () => saveFile(false));
command('MnuFileSaveAs', () => saveFile(true));
command('MnuFileImportChannels', importChannels);
command('MnuFileExportChannels', exportChannels);
command('MnuFilePreview', () => {
  $('FrmPreview').hidden = false;
  drawReport(M, editor, $('Picture3'));
  $('FrmPreview').scrollIntoView();
});
command('MnuFilePrint', () => {
  $('FrmPreview').hidden = false;
  drawReport(M, editor, $('Picture3'));
  window.print();
});
command('CmdPr_1', () => window.print());
command('CmdPr_2', () => {
  $('FrmPreview').hidden = true;
});

// ---- Channel rows -------------------------------------------------------------------------------

async function copyChannels() {
  const { first, last } = grid.span();
  try {
    await navigator.clipboard.writeText(editor.channelsCsv(first, last));
  } catch (error) {
    await tell(ModelName, text('ClipboardUnavailable', error.message || String(error)));
  }
}

async function pasteChannels() {
  let csv;
  try {
    csv = await navigator.clipboard.readText();
  } catch (error) {
    await tell(ModelName, text('ClipboardUnavailable', error.message || String(error)));
    return;
  }
  const list = editor.readChannelList(csv);
  if (list.problems.length) {
    await tell(ModelName, withLines(text('PasteRefused'), list.problems));
    return;
  }
  const at = grid.span().first;
  const last = at + list.last - list.first;
  if (last > 16) {
    await tell(ModelName, text('PastePastLastChannel', at, last));
    return;
  }
  const replaced = Array.from(editor.programmedIn(at, last));
  const spanNumbers = Array.from({ length: last - at + 1 }, (_, i) => at + i);
  if (replaced.length && !(await ask(ModelName, text('PasteReplaceAsk', numbersText(spanNumbers), numbersText(replaced))))) return;
  editor.pasteChannelList(csv, at);
  grid.select(at, last);
  showImage();
  if (list.notes.length) await tell(ModelName, `${text('PasteDone', numbersText(spanNumbers))}\n\n${withLines(text('NotesHeading'), list.notes)}`);
}

async function clearChannels() {
  const { first, last } = grid.span();
  const programmed = Array.from(editor.programmedIn(first, last));
  if (!programmed.length) return;
  if (!(await ask(ModelName, text('ClearAsk', numbersText(programmed))))) return;
  editor.clearChannels(programmed);
  showImage();
}

command('MnuEditCopyChannels', copyChannels);
command('MnuEditPasteChannels', pasteChannels);
command('MnuEditClearChannels', clearChannels);
command('MnuEditOptionalFeatures', () => {
  $('OptionForm').hidden = !$('OptionForm').hidden;
});

// ---- Model information, band, oscillator, language --------------------------------------------------

command('MnuModelInformation', async () => {
  const [low, high] = editor.band();
  let pending = [low, high];
  const showBand = () => {
    $('LblFreqRange').textContent = `${pending[0]} - ${pending[1]} MHz`;
  };
  showBand();
  const changeBand = async () => {
    $('TxtInput').value = '******';
    $('TxtInput').select();
    await runDialog('frmWarn', async (button) => {
      if (button !== 'cmdOK') return true;
      if (!editor.accessCodeAccepted($('TxtInput').value)) {
        await tell(ModelName, text('AccessCodeWrong'));
        $('TxtInput').value = '*******';
        $('TxtInput').select();
        return false;
      }
      $('txtfreqL').value = String(pending[0]);
      $('txtFreqH').value = String(pending[1]);
      const answer = await runDialog('frmSetfreq');
      if (answer === 'cmdOK') pending = Array.from(M.correctedBand(Number($('txtfreqL').value) || 0, Number($('txtFreqH').value) || 0));
      showBand();
      return true;
    });
  };
  $('CmdSetFreq').onclick = changeBand;
  await runDialog('ModelTypeForm');
  if (pending[0] === low && pending[1] === high) return;
  if (!(await confirmClear('Alert'))) return;
  editor.changeBand(pending[0], pending[1]);
  showImage();
});

for (const id of ['txtfreqL', 'txtFreqH']) {
  $(id).addEventListener('beforeinput', (event) => {
    if (event.data && !/^[0-9]+$/.test(event.data)) event.preventDefault();
  });
}

command('MnuSetupOSC', async () => {
  $('CboOSC').value = String(editor.oscillator());
  await runDialog('OSCForm');
  // Every way of closing stores the shown choice, as the desktop's dialog does.
  editor.setOscillator(Number($('CboOSC').value));
  showState();
});

command('MnuSetupLanguageFileSetup', async () => {
  $('ComLanguage').value = editor.chinese() ? 'zh' : 'en';
  if ((await runDialog('LanguageForm')) !== 'cmdOK') return;
  const language = $('ComLanguage').value;
  localStorage.setItem(LanguageKey, language);
  applyLanguage(language);
});

command('MnuHelpAbout', async () => {
  $('LblAbout').textContent = `  ${ModelName} ${text('AboutSoftware')} (${text('BrowserEdition')})\n   ${text('AboutVersion')}${M.version()}\n\n   ${text('AboutRights')}`;
  await runDialog('AboutForm');
});

// ---- Safe write settings ---------------------------------------------------------------------------

function setting(key) {
  return localStorage.getItem(key) !== 'false';
}

function showSettings() {
  $('MnuSetupBackupBeforeWrite').setAttribute('aria-checked', String(setting(BackupKey)));
  $('MnuSetupVerifyAfterWrite').setAttribute('aria-checked', String(setting(VerifyKey)));
}

for (const [id, key] of [['MnuSetupBackupBeforeWrite', BackupKey], ['MnuSetupVerifyAfterWrite', VerifyKey]]) {
  command(id, () => {
    localStorage.setItem(key, String(!setting(key)));
    showSettings();
  });
}

// ---- Reading and writing the radio ---------------------------------------------------------------

const serialAvailable = 'serial' in navigator;

async function demoRadio() {
  if (!demoLine) {
    const response = await fetch('demo-radio.dat');
    demoLine = new DemoPort(M, new Uint8Array(await response.arrayBuffer()));
  }
  return demoLine;
}

// The line to the radio: the demo radio, or the serial port chosen once in this page.
async function radioLine() {
  if (demo) return demoRadio();
  if (!serialPort) {
    const known = await navigator.serial.getPorts();
    serialPort = known.length === 1 ? known[0] : await navigator.serial.requestPort();
    showState();
  }
  return new SerialLine(serialPort);
}

function showPercent(percent) {
  $('lblPercent').textContent = `${text('CompletionPercentage')}:  ${percent}%`;
  $('prgPercent').value = percent;
}

function appendLog(line) {
  const box = $('Text1');
  box.value += line.replaceAll('\r\n', '\n');
  box.scrollTop = box.scrollHeight;
}

const phaseNames = {
  [Phase.BackupRead]: 'PhaseBackupRead',
  [Phase.RestartWait]: 'PhaseRestartWait',
  [Phase.Write]: 'PhaseWrite',
  [Phase.VerifyRead]: 'PhaseVerifyRead',
};
const radioStateNames = {
  [RadioState.Untouched]: 'RadioUntouched',
  [RadioState.PartlyWritten]: 'RadioPartlyWritten',
  [RadioState.WrittenNotVerified]: 'RadioWrittenNotVerified',
  [RadioState.WrittenAndVerified]: 'WrittenAndVerified',
};

// A backup by the name the backups list shows.
function backupName(backupPath) {
  return backupPath.slice(backupPath.lastIndexOf('/') + 1);
}

function radioStateText(report) {
  let result = text(radioStateNames[report.radio]);
  if (report.backupPath) result += `\n${text('BackupKept')} ${backupName(report.backupPath)}`;
  return result;
}

function retryOrCancel(message) {
  return messageBox('Error', message, [
    { label: text('Retry'), value: true },
    { label: plain(text('CancelButton')), value: false },
  ]);
}

async function openCloneDialog(write) {
  if (!demo && !serialAvailable) {
    await tell(ModelName, text('NoWebSerial'));
    return;
  }
  $('frmCloneTitle').textContent = text(write ? 'WriteToRadioCaption' : 'ReadFromRadioCaption');
  $('CmdBegin').textContent = text(write ? 'ToolWrite' : 'ToolRead');
  $('CmdBegin').disabled = false;
  $('lblPhase').textContent = '';
  $('lblPhase').hidden = !write;
  $('lblPort').textContent = $('MSBarPanel_3').textContent;
  showPercent(0);
  $('frmClone').dataset.kind = write ? 'write' : 'read';
  $('frmClone').showModal();
}

async function beginTransfer() {
  const write = $('frmClone').dataset.kind === 'write';
  let line;
  try {
    line = await radioLine();
  } catch (error) {
    await tell('Error', text('ChoosePortFailed', error.message || String(error)));
    return;
  }
  $('lblPort').textContent = $('MSBarPanel_3').textContent;
  $('CmdBegin').disabled = true;
  $('Text1').value = '';
  showPercent(0);
  let steps = 0;
  let phaseStep = 1;
  let phase = Phase.BackupRead;
  let asked = false;
  const ui = {
    progress: (percent, jobPercent) => {
      showPercent(jobPercent);
      if (write) $('lblPhase').textContent = `${text('PhaseOf', phaseStep, steps, text(phaseNames[phase]))}  (${percent}%)`;
    },
    phase: (which, step, count) => {
      phase = which;
      phaseStep = step;
      steps = count;
      $('lblPhase').textContent = text('PhaseOf', step, count, text(phaseNames[which]));
    },
    log: appendLog,
    beginEnabled: (on) => {
      $('CmdBegin').disabled = !on;
    },
    ask: async (question) => {
      // A port that went away (the cable was unplugged) is named before the desktop's question.
      const portLost = write ? question.failure !== '' && !question.radioFailure && !question.mismatch.length : question.portFailed;
      const check = portLost ? `${text('PortLost')}\n\n${text('CheckConnection')}` : text('CheckConnection');
      if (!write) return retryOrCancel(check);
      const message = question.mismatch.length ? M.verifyMismatchMessage(question, editor.chinese()) : check;
      const retry = await retryOrCancel(`${message}\n\n${radioStateText(question)}`);
      asked = !retry;
      return retry;
    },
    // Writing an image of another band replaces every channel of the radio: asked first.
    askBandChange: async (report) => {
      const message = M.bandChangeMessage(report.radioBand, report.imageBand, editor.chinese());
      const write = await ask(ModelName, `${message}\n\n${text('BandChangeQuestion')}\n\n${radioStateText(report)}`);
      asked = !write;
      return write;
    },
  };
  await backups.ready;
  transfer = new TransferRun(M, {
    kind: write ? 'safe' : 'read',
    editor,
    line,
    ui,
    backupFolder: BackupFolder,
    backup: setting(BackupKey),
    verify: setting(VerifyKey),
    storeBackup: () => backups.store(),
  });
  const result = await transfer.start();
  transfer = null;
  $('CmdBegin').disabled = false;
  const close = () => $('frmClone').close();
  if (!write) {
    if (result.outcome === Outcome.Completed) {
      showImage();
      let message = text('ReadingCompleted');
      const saved = M.saveBackup(BackupFolder, editor);
      const failure = saved.failure || (await backups.store());
      if (failure) message += `\n\n${text('ReadBackupNotSaved', failure)}`;
      showBackups();
      close();
      await tell(ModelName, message);
    } else if (result.outcome === Outcome.PortUnavailable) {
      await tell('Error', text('ChoosePortFailed', result.failure));
    } else {
      close();
    }
    return;
  }
  showBackups();
  // A success names where the radio's previous data went, when a backup was kept.
  const withBackup = (message) => (result.backupPath ? `${message}\n${text('BackupSavedTo')} ${backupName(result.backupPath)}` : message);
  switch (result.outcome) {
    case JobOutcome.WrittenAndVerified:
      close();
      await tell(ModelName, withBackup(text('WrittenAndVerified')));
      break;
    case JobOutcome.Written:
      close();
      await tell(ModelName, withBackup(text('WritingCompleted')));
      break;
    case JobOutcome.AlreadyEqual:
      close();
      await tell(ModelName, withBackup(text('AlreadyEqual')));
      break;
    case JobOutcome.BandDiffers:
      // No at the band question, which has said it all.
      close();
      break;
    case JobOutcome.Cancelled:
      close();
      if (!asked) await tell(ModelName, radioStateText(result));
      break;
    case JobOutcome.BackupNotSaved:
      close();
      await tell('Error', `${text('BackupNotSavedStops')}\n${text('BackupNotSaved')} ${result.failure}`);
      break;
    default:
      // The port could not be opened: nothing was sent, and the dialog stays ready for another try.
      await tell('Error', text('ChoosePortFailed', result.failure));
  }
}

$('CmdBegin').addEventListener('click', () => beginTransfer());
$('cmdCancel').addEventListener('click', () => {
  if (transfer) transfer.cancel();
  else $('frmClone').close();
});
$('frmClone').addEventListener('cancel', (event) => {
  event.preventDefault();
  if (transfer) transfer.cancel();
  else $('frmClone').close();
});
$('Command1').addEventListener('click', () => {
  $('Text1').hidden = !$('Text1').hidden;
});

// Setup > Communication Port: the browser's own port chooser picks the radio's cable.
command('MnuSetupCommunicationPort', async () => {
  if (demo) {
    await tell(ModelName, text('PortDemo'));
    return;
  }
  if (!serialAvailable) {
    await tell(ModelName, text('NoWebSerial'));
    return;
  }
  try {
    serialPort = await navigator.serial.requestPort();
  } catch (error) {
    await tell('Error', text('ChoosePortFailed', error.message || String(error)));
  }
  showState();
});

command('MnuProgramRead', async () => {
  if (await changesSettled()) await openCloneDialog(false);
});
command('MnuProgramWrite', () => openCloneDialog(true));

// ---- Backups ---------------------------------------------------------------------------------------

function showBackups() {
  const body = $('lstBackups').tBodies[0];
  const list = Array.from(backups.list());
  $('lblNoBackups').hidden = list.length > 0;
  $('lstBackups').hidden = list.length === 0;
  body.replaceChildren(
    ...list.map((entry, index) => {
      const row = document.createElement('tr');
      for (const value of [entry.date, entry.band, entry.channels < 0 ? '-' : String(entry.channels)]) {
        const cell = document.createElement('td');
        cell.textContent = value;
        row.append(cell);
      }
      const actions = document.createElement('td');
      const button = (id, label, action) => {
        const element = document.createElement('button');
        element.type = 'button';
        element.id = `${id}_${index}`;
        element.textContent = label;
        element.addEventListener('click', async () => {
          try {
            await action();
          } catch (error) {
            await tell('Error', error.message || String(error));
          }
        });
        actions.append(element);
      };
      button('cmdBackupOpen', text('BackupRestore'), () => restoreBackup(entry, false));
      button('cmdBackupWrite', text('MenuWriteToRadio').replace(/\(&.\)|&/g, ''), () => restoreBackup(entry, true));
      button('cmdBackupDownload', text('BackupDownload'), () => download(entry.name, backups.bytes(entry.path), 'application/octet-stream'));
      button('cmdBackupDelete', text('BackupDelete'), async () => {
        if (!(await ask(ModelName, text('DeleteQuestion', entry.name)))) return;
        const failure = await backups.remove(entry.path);
        if (failure) await tell('Error', text('BackupStoreFailed', failure));
        showBackups();
      });
      row.append(actions);
      return row;
    })
  );
}

async function restoreBackup(entry, write) {
  if (!(await changesSettled())) return;
  if (!editor.openBackup(entry.path)) {
    await tell('Error', text('IncorrectFileType'));
    return;
  }
  fileHandle = null;
  showImage();
  if (write) await openCloneDialog(true);
  else await tell(ModelName, text('BackupRestored', entry.name));
}

command('MnuProgramBackups', async () => {
  await backups.ready;
  $('frmBackups').hidden = !$('frmBackups').hidden;
  if (backups.failure) await tell('Error', text('BackupStoreFailed', backups.failure));
  showBackups();
});

// ---- Start -----------------------------------------------------------------------------------------

window.addEventListener('beforeunload', (event) => {
  if (editor.modified()) event.preventDefault();
});

if (!serialAvailable && !demo) {
  $('SerialNotice').hidden = false;
  $('MnuProgramRead').disabled = true;
  $('MnuProgramWrite').disabled = true;
}
showSettings();
applyLanguage(chosenLanguage());
backups.ready.then(showBackups);
// Tests and tools know from this that the page is ready; the benchmark reads the mark.
document.body.dataset.ready = 'true';
performance.mark('r526-ready');
