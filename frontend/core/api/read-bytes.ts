/**
 * The whole body of an answer as bytes, gathered by the browser itself. A large answer arrives in
 * many pieces (a 1.4 MB overview in about 20 over loopback); reading them in script and joining
 * them cost the page's thread more than letting the browser join them (measured in Chromium).
 */
export async function readBytes(response: Response): Promise<Uint8Array> {
  return new Uint8Array(await response.arrayBuffer());
}
