// Files in and out of the page: a file input to open, and to save the File System Access API where
// the browser has it (the chosen file is written again by Save), a download elsewhere.

export function pickFile(input) {
  return new Promise((resolve) => {
    const chosen = () => {
      input.removeEventListener('change', chosen);
      const file = input.files && input.files[0];
      input.value = '';
      resolve(file || null);
    };
    input.addEventListener('change', chosen);
    input.click();
  });
}

export function canChooseSaveFile() {
  return typeof window.showSaveFilePicker === 'function';
}

// Asks where to save (File System Access API); resolves with a handle, or null when the user gave up.
export async function chooseSaveFile(suggestedName, description, extension, type) {
  try {
    return await window.showSaveFilePicker({
      suggestedName,
      types: [{ description, accept: { [type]: [extension] } }],
    });
  } catch (error) {
    if (error && error.name === 'AbortError') return null;
    throw error;
  }
}

export async function writeHandle(handle, bytes) {
  const stream = await handle.createWritable();
  await stream.write(bytes);
  await stream.close();
}

export function download(name, bytes, type) {
  const url = URL.createObjectURL(new Blob([bytes], { type }));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  link.hidden = true;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}
