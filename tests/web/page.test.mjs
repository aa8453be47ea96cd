// The page in headless Chromium: files, editing, languages, channel lists, and reads and writes
// against the demo radio and, through a relay standing in for Web Serial, the real r526-sim.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import {
  chooseFile, click, demoFile, desktopGrid, downloaded, gridOf, message, openBrowser, openDataFile, scratchFolder, cli, startSim,
} from './harness.mjs';

let web;
let scratch;
before(async () => {
  web = await openBrowser();
  scratch = scratchFolder();
});
after(async () => {
  await web.close();
  scratch.remove();
});

// Images of the table: the demo radio, a new radio in another band, and a list of tones and
// receive-only channels imported by the command-line tool.
function images() {
  const fresh = path.join(scratch.folder, 'vhf.dat');
  execFileSync(cli(), ['new', fresh, '--band', '136-174']);
  const listFile = path.join(scratch.folder, 'list.csv');
  writeFileSync(
    listFile,
    'Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,Mode,Power\r\n' +
      '1,,440.125,,0,TSQL,88.5,88.5,023,NN,NFM,Low\r\n' +
      '3,,462.5625,off,0,,88.5,88.5,023,NN,FM,High\r\n' +
      '7,,446.00625,,0,DTCS,88.5,88.5,754,RN,FM,High\r\n'
  );
  const listed = path.join(scratch.folder, 'listed.dat');
  execFileSync(cli(), ['import-csv', listFile, listed]);
  return [demoFile, fresh, listed];
}

test('the same data file shows the same 16 x 6 cells in the command-line tool and on the page', async () => {
  for (const language of ['en', 'zh']) {
    const page = await web.page(`?lang=${language}`);
    for (const file of images()) {
      await openDataFile(page, file);
      assert.deepEqual(await gridOf(page), desktopGrid(file, language), `${path.basename(file)} ${language}`);
    }
    assert.deepEqual(page.errors, []);
    assert.deepEqual(page.outside, []);
    await page.closeContext();
  }
});

test('a cell edited with the desktop rules is saved into a file the desktop reads alike', async () => {
  const page = await web.page('?lang=en');
  await openDataFile(page, demoFile);
  await page.click('#ChannelGrid tr:nth-child(7) td:nth-child(3)'); // a blank channel steers to RX
  await page.waitForSelector('#txtChannel');
  await page.keyboard.type('999');
  await page.keyboard.press('Enter');
  assert.equal(await message(page), 'Frequency is out of range.');
  await page.click('#ChannelGrid tr:nth-child(7) td:nth-child(2)');
  await page.keyboard.type('446.1');
  await page.keyboard.press('Enter');
  await page.click('#ChannelGrid tr:nth-child(7) td:nth-child(4)');
  await page.$eval('#CboChannel_0', (input) => (input.value = '67'));
  await page.keyboard.press('Enter');
  await page.click('#ChannelGrid tr:nth-child(7) td:nth-child(6)');
  await page.select('#CboChannel_1', 'low');
  await page.keyboard.press('Enter');
  const grid = await gridOf(page);
  // The channel was created by the out-of-range entry, transmitting on the edge it was given.
  assert.deepEqual(grid[6], ['6', '446.10000', '469.99500', '67.0', 'None', 'Low', 'Wide']);
  assert.equal(await page.$eval('#LabBlankChannel', (label) => label.textContent), '160');

  await page.$eval('#MnuFileSave', (item) => item.click());
  const saved = await downloaded(web.downloads, 'demo-radio.dat');
  assert.deepEqual(desktopGrid(saved, 'en'), grid);
  await page.waitForFunction(() => !document.title.endsWith('*'));
  await page.closeContext();
});

test('where the browser has the File System Access API, Save asks once and then writes the chosen file', async () => {
  const page = await web.page('?lang=en');
  // A stand-in for the save dialog: the chosen file keeps what is written to it.
  await page.evaluate(() => {
    window.savedFiles = [];
    window.showSaveFilePicker = async ({ suggestedName }) => {
      window.savedFiles.push({ name: suggestedName, bytes: null, writes: 0 });
      const file = window.savedFiles.at(-1);
      return {
        name: 'radio-a.dat',
        createWritable: async () => ({
          write: async (bytes) => {
            file.bytes = Array.from(bytes);
            file.writes += 1;
          },
          close: async () => {},
        }),
      };
    };
  });
  await openDataFile(page, demoFile);
  await click(page, 'MnuFileSave');
  await page.waitForFunction(() => document.title.endsWith('[FileName: radio-a.dat]'));
  await page.click('#ChannelGrid tr:nth-child(2) td:nth-child(6)');
  await page.select('#CboChannel_1', 'low');
  await page.keyboard.press('Enter');
  await click(page, 'MnuFileSave');
  await page.waitForFunction(() => window.savedFiles[0].writes === 2);
  const files = await page.evaluate(() => window.savedFiles);
  assert.equal(files.length, 1);
  assert.equal(files[0].name, 'demo-radio.dat');
  const saved = path.join(scratch.folder, 'radio-a.dat');
  writeFileSync(saved, Buffer.from(files[0].bytes));
  assert.deepEqual(desktopGrid(saved, 'en'), await gridOf(page));
  assert.equal((await gridOf(page))[1][5], 'Low');
  await page.closeContext();
});

test('a file that is no data file is refused and the image stays as it was', async () => {
  const page = await web.page('?lang=zh');
  await openDataFile(page, demoFile);
  const before = await gridOf(page);
  const bad = path.join(scratch.folder, 'not-a-radio.dat');
  writeFileSync(bad, 'ZIVOZU and then nothing that unpacks');
  await openDataFile(page, bad, { shown: false });
  assert.equal(await message(page), '文件类型不正确。');
  assert.deepEqual(await gridOf(page), before);
  assert.match(await page.title(), /demo-radio\.dat/);
  await page.closeContext();
});

test('the language is chosen in the page and remembered', async () => {
  const page = await web.page('');
  assert.equal((await gridOf(page))[0][1], 'RX Freq[MHz]');
  await click(page, 'MnuSetupLanguageFileSetup');
  await page.select('#ComLanguage', 'zh');
  await page.click('#LanguageForm [data-object=cmdOK]');
  assert.equal((await gridOf(page))[0][1], '接收频率[MHz]');
  assert.equal(await page.$eval('#MnuFileOpen', (item) => item.textContent), '打开');
  await page.reload();
  await page.waitForSelector('body[data-ready]');
  assert.equal((await gridOf(page))[0][1], '接收频率[MHz]');
  await page.closeContext();
});

test('channel lists go out and come in; a list with problems leaves the channels as they were', async () => {
  const page = await web.page('?lang=en');
  await openDataFile(page, demoFile);
  const before = await gridOf(page);
  await click(page, 'MnuFileExportChannels');
  const csv = await downloaded(web.downloads, 'demo-radio.csv');
  assert.match(readFileSync(csv, 'utf8'), /^Location,Name,Frequency,/);

  const bad = path.join(scratch.folder, 'bad.csv');
  writeFileSync(bad, 'Location,Frequency\n1,999.0\n');
  await chooseFile(page, 'MnuFileImportChannels', bad);
  assert.match(await message(page), /^The channel list bad\.csv was not imported and the channels are unchanged, because:\n\nrow 2/);
  assert.deepEqual(await gridOf(page), before);

  await click(page, 'MnuFileNew');
  await message(page, 0);
  await chooseFile(page, 'MnuFileImportChannels', csv);
  assert.equal(await message(page), 'The open file has unsaved changes. Replace all its channels by the 5 channels of demo-radio.csv?');
  assert.equal(await message(page), '5 channels were imported from demo-radio.csv.');
  assert.deepEqual((await gridOf(page)).slice(1, 6), before.slice(1, 6));
  await page.closeContext();
});

test('channel rows are copied and pasted through the clipboard, keeping their spacing', async () => {
  const page = await web.page('?lang=en');
  await openDataFile(page, demoFile);
  await page.click('#ChannelGrid tr:nth-child(3) td:nth-child(1)');
  await page.keyboard.down('Shift');
  await page.click('#ChannelGrid tr:nth-child(4) td:nth-child(1)');
  await page.keyboard.up('Shift');
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyC');
  await page.keyboard.up('Control');
  await page.waitForFunction(async () => (await navigator.clipboard.readText()).startsWith('Location,'));
  await page.click('#ChannelGrid tr:nth-child(15) td:nth-child(1)');
  await click(page, 'MnuEditPasteChannels');
  await page.waitForFunction(() => document.querySelector('#ChannelGrid tr:nth-child(16) td:nth-child(2)').textContent !== '');
  const grid = await gridOf(page);
  assert.deepEqual(grid[14].slice(1), grid[2].slice(1));
  assert.deepEqual(grid[15].slice(1), grid[3].slice(1));
  // Pasting over programmed channels asks first; No leaves them.
  await page.click('#ChannelGrid tr:nth-child(2) td:nth-child(1)');
  await click(page, 'MnuEditPasteChannels');
  assert.equal(await message(page, 1), 'Pasting replaces channels 1-2, which hold the programmed channels 1-2. Replace them?');
  assert.deepEqual(await gridOf(page), grid);
  await page.closeContext();
});

test('without Web Serial the editor works and says that radios need Chrome or Edge', async () => {
  const page = await web.page('?lang=en', { serial: 'none' });
  assert.equal(await page.$eval('#SerialNotice', (notice) => notice.hidden), false);
  assert.match(await page.$eval('#SerialNotice', (notice) => notice.textContent), /needs Chrome or Edge/);
  assert.equal(await page.$eval('#MnuProgramRead', (item) => item.disabled), true);
  await openDataFile(page, demoFile);
  assert.equal((await gridOf(page))[1][1], '446.00625');
  await page.closeContext();
});

// Begins a transfer; returns the first message and presses its button `answer`.
async function transfer(page, menu, answer = 0) {
  await click(page, menu);
  await page.waitForSelector('#frmClone[open]');
  await page.click('#CmdBegin');
  return message(page, answer, 60000);
}

test('a read, a write and a safe write against the demo radio, and a backup opened again', async () => {
  for (const language of ['en', 'zh']) {
    const page = await web.page(`?demo&lang=${language}`);
    const zh = language === 'zh';
    assert.equal(await transfer(page, 'MnuProgramRead'), zh ? '成功读完！' : 'Reading completed!');
    assert.deepEqual(await gridOf(page), desktopGrid(demoFile, language));

    await page.click('#ChannelGrid tr:nth-child(9) td:nth-child(2)');
    await page.keyboard.type('445.5');
    await page.keyboard.press('Enter');
    // The success names the backup of what the radio held.
    const backup = /\n(Backup saved to|备份已保存到) \d{4}-\d\d-\d\d_\d\d-\d\d-\d\d_400-470MHz\.dat$/;
    const written = await transfer(page, 'MnuProgramWrite');
    assert.match(written, backup);
    assert.ok(written.startsWith(zh ? '写入并校验成功。\n' : 'Written and verified.\n'), written);

    // Backup before write off and verify off: a plain write.
    await click(page, 'MnuSetupBackupBeforeWrite');
    await click(page, 'MnuSetupVerifyAfterWrite');
    await page.click('#ChannelGrid tr:nth-child(9) td:nth-child(7)');
    await page.select('#CboChannel_1', 'narrow');
    await page.keyboard.press('Enter');
    assert.equal(await transfer(page, 'MnuProgramWrite'), zh ? '成功写完！' : 'Writing completed!');
    const writtenGrid = await gridOf(page);

    await click(page, 'MnuFileNew');
    await message(page, 0);
    assert.equal(await transfer(page, 'MnuProgramRead'), zh ? '成功读完！' : 'Reading completed!');
    assert.deepEqual(await gridOf(page), writtenGrid);

    // The backups: the reads and the safe write's backup read, newest first.
    await click(page, 'MnuProgramBackups');
    const dates = await page.$$eval('#lstBackups tbody tr td:first-child', (cells) => cells.map((cell) => cell.textContent));
    assert.equal(dates.length, 3);
    assert.deepEqual([...dates].sort().reverse(), dates);
    await page.click('#cmdBackupOpen_2');
    assert.equal(await message(page, 1), zh ? '文件已被修改，是否保存？' : 'File has been modified, save it now?');
    assert.match(await message(page), /\.dat/);
    assert.deepEqual(await gridOf(page), desktopGrid(demoFile, language));
    assert.deepEqual(page.errors, []);
    assert.deepEqual(page.outside, []);
    await page.closeContext();
  }
});

test('a read and a safe write against r526-sim over its pseudo-terminal', async () => {
  const memory = path.join(scratch.folder, 'sim-radio.dat');
  writeFileSync(memory, readFileSync(demoFile));
  const radio = await startSim(memory);
  web.state.device = radio.device;
  try {
    const page = await web.page('?lang=en', { serial: 'relay' });
    assert.equal(await transfer(page, 'MnuProgramRead'), 'Reading completed!');
    assert.deepEqual(await gridOf(page), desktopGrid(demoFile, 'en'));
    await page.click('#ChannelGrid tr:nth-child(12) td:nth-child(2)');
    await page.keyboard.type('462.5625');
    await page.keyboard.press('Enter');
    assert.match(await transfer(page, 'MnuProgramWrite'), /^Written and verified\.\nBackup saved to /);
    assert.deepEqual(desktopGrid(memory, 'en'), await gridOf(page));
    assert.deepEqual(page.errors, []);
    await page.closeContext();
  } finally {
    web.state.device = null;
    radio.stop();
  }
});

test('a cable unplugged during a read asks Retry or Cancel and leaves the image as it was', async () => {
  const memory = path.join(scratch.folder, 'unplugged-radio.dat');
  writeFileSync(memory, readFileSync(demoFile));
  const radio = await startSim(memory, ['--hangup-at-block', '10']);
  web.state.device = radio.device;
  try {
    const page = await web.page('?lang=en', { serial: 'relay' });
    const before = await gridOf(page);
    await click(page, 'MnuProgramRead');
    await page.waitForSelector('#frmClone[open]');
    await page.click('#CmdBegin');
    assert.equal(
      await message(page, 1, 60000),
      'The connection to the radio was lost (the cable was unplugged or the port closed).\n\nCheck Connection. Retry or Cancel?'
    );
    await page.waitForSelector('#frmClone:not([open])');
    assert.deepEqual(await gridOf(page), before);
    await page.closeContext();
  } finally {
    web.state.device = null;
    radio.stop();
  }
});

test('a verify read that finds other data names what differs and where the backup is', async () => {
  const memory = path.join(scratch.folder, 'corrupting-radio.dat');
  writeFileSync(memory, readFileSync(demoFile));
  const radio = await startSim(memory, ['--corrupt-write', '0x3F0']);
  web.state.device = radio.device;
  try {
    const page = await web.page('?lang=en', { serial: 'relay' });
    await openDataFile(page, demoFile);
    await page.select('#Cboset_0', '5');
    const question = await transfer(page, 'MnuProgramWrite', 1); // Cancel
    // The radio spoils bit 0 of the squelch byte: 5 written, 4 read back.
    assert.match(question, /^The radio holds different data \(written -> read back\): Squelch Level: 5 -> 4\n\n/);
    assert.match(question, /\n\nThe radio was written but not verified\.\nThe radio's previous data is kept in \d{4}-\d\d-\d\d_.*_400-470MHz\.dat$/);
    await page.waitForSelector('#frmClone:not([open])');
    assert.deepEqual(page.errors, []);
    await page.closeContext();
  } finally {
    web.state.device = null;
    radio.stop();
  }
});

test('a safe write into a radio of another band asks first, and No leaves the radio untouched', async () => {
  const memory = path.join(scratch.folder, 'vhf-radio.dat');
  execFileSync(cli(), ['new', memory, '--band', '136-174']);
  const before = readFileSync(memory);
  const radio = await startSim(memory);
  web.state.device = radio.device;
  try {
    const page = await web.page('?lang=en', { serial: 'relay' });
    await openDataFile(page, demoFile);
    const question = await transfer(page, 'MnuProgramWrite', 1); // No
    assert.match(question, /^The radio is set to the 136-174 MHz band, but the data to write is for 400-470 MHz\./);
    await page.waitForSelector('#frmClone:not([open])');
    assert.deepEqual(readFileSync(memory), before);
    assert.deepEqual(page.errors, []);
    await page.closeContext();
  } finally {
    web.state.device = null;
    radio.stop();
  }
});
