import js from "@eslint/js";
import globals from "globals";
import reactHooks from "eslint-plugin-react-hooks";
import tseslint from "typescript-eslint";

// Feature folders and the composition root, as a relative import from anywhere inside core/ names them.
const FEATURES = "app|overview|projects|agent|widgets|delivery|settings|sandbox";
const CORE_FORBIDDEN_STATIC = `^(\\.\\./)+(${FEATURES}|demo)(/|$)`;
const CORE_FORBIDDEN_LAZY = `/^(\\.\\.\\/)+(${FEATURES})(\\/|$)/`;

export default tseslint.config(
  { ignores: ["dist/**", "node_modules/**", "test-results/**"] },
  js.configs.recommended,
  ...tseslint.configs.recommended,
  {
    files: ["**/*.{ts,tsx}"],
    languageOptions: { globals: { ...globals.browser } },
    plugins: { "react-hooks": reactHooks },
    rules: {
      "react-hooks/rules-of-hooks": "error",
      "react-hooks/exhaustive-deps": "error",
      "@typescript-eslint/no-unused-vars": ["error", { argsIgnorePattern: "^_", varsIgnorePattern: "^_" }],
    },
  },
  {
    // core/ is what every page stands on: it imports no feature folder and not the application
    // above it, except the demo backend, which it loads lazily behind the demo connection.
    files: ["core/**/*.{ts,tsx}"],
    rules: {
      "no-restricted-imports": ["error", { patterns: [{ regex: CORE_FORBIDDEN_STATIC, message: "core/ imports no feature folder (the demo only lazily)." }] }],
      "no-restricted-syntax": [
        "error",
        { selector: `ImportExpression[source.value=${CORE_FORBIDDEN_LAZY}]`, message: "core/ imports no feature folder; only the demo may be loaded lazily." },
      ],
    },
  },
  {
    files: ["e2e/**/*.{ts,mjs,js}", "*.config.{ts,js}", "../bench/**/*.{mjs,js,ts}"],
    languageOptions: { globals: { ...globals.node, ...globals.browser } },
  },
);
